/*
 * Acts as a stream over a WAV file built on the fly. The bytes up to the header size come from an
 * RF64 header made in memory from the layout. The rest are the file's audio, starting at
 * dataStart, for heldBytes. The position is virtual: read serves the header from memory and maps
 * later positions onto the source by subtracting the header size and adding dataStart, seeking the
 * source on each call.
 */
#include "render/WavCoreStream.h"

namespace velmora
{

WavCoreStream::WavCoreStream (std::unique_ptr<juce::InputStream> file, const WavLayout& layout)
    : source (std::move (file)), header (headerFor (layout)), dataStart (layout.dataStart), dataBytes (layout.heldBytes)
{
}

juce::MemoryBlock WavCoreStream::headerFor (const WavLayout& layout)
{
    // RF64 keeps the data size in 64 bits, whatever the original used.
    const auto formatSize = (int) layout.format.getSize();
    // Counts the RIFF/WAVE header (12), the ds64 chunk (36), the fmt chunk padded to an even size,
    // and the data chunk header (8). With a 16-byte format that gives 12 + 36 + 24 + 8 = 80.
    const auto headerSize = 12 + (8 + 28) + (8 + formatSize + (formatSize & 1)) + 8;

    juce::MemoryOutputStream out;
    out.write ("RF64", 4);
    // The all-ones value says the real size is kept in ds64, and the same holds for the data size
    // below.
    out.writeInt (-1);
    out.write ("WAVE", 4);
    out.write ("ds64", 4);
    out.writeInt (28);
    // The RIFF size counts every byte after its own first 8.
    out.writeInt64 (headerSize - 8 + layout.heldBytes); // RIFF size
    out.writeInt64 (layout.heldBytes);                  // data size
    out.writeInt64 (0);                                 // frames (unused)
    out.writeInt (0);                                   // no table
    out.write ("fmt ", 4);
    out.writeInt (formatSize);
    out << layout.format;
    if ((formatSize & 1) != 0)
        out.writeByte (0);
    out.write ("data", 4);
    out.writeInt (-1);
    jassert ((int) out.getDataSize() == headerSize);
    return out.getMemoryBlock();
}

juce::int64 WavCoreStream::getTotalLength()
{
    return (juce::int64) header.getSize() + dataBytes;
}

bool WavCoreStream::isExhausted()
{
    return position >= getTotalLength();
}

bool WavCoreStream::setPosition (juce::int64 newPosition)
{
    // Clamped to the stream's span, so every position is accepted.
    position = juce::jlimit ((juce::int64) 0, getTotalLength(), newPosition);
    return true;
}

int WavCoreStream::read (void* destBuffer, int maxBytesToRead)
{
    auto* dest = static_cast<char*> (destBuffer);
    int done = 0;
    const auto headerSize = (juce::int64) header.getSize();

    if (position < headerSize && maxBytesToRead > 0)
    {
        const auto n = (int) std::min<juce::int64> (maxBytesToRead, headerSize - position);
        header.copyTo (dest, (int) position, (size_t) n);
        position += n;
        done += n;
    }

    // Uses the source's position dataStart + position - headerSize. With an 80-byte header,
    // dataStart 44 and position 100, the source is read from 64.
    const auto wanted = (int) std::min<juce::int64> (maxBytesToRead - done, getTotalLength() - position);
    if (wanted > 0 && source->setPosition (dataStart + position - headerSize))
    {
        // A failed read counts as zero. A short read leaves position where it stopped, so the next
        // call resumes there.
        const auto n = std::max (0, source->read (dest + done, wanted));
        position += n;
        done += n;
    }
    return done;
}

} // namespace velmora
