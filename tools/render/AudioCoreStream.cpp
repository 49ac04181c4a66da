/*
 * Presents an in-memory header followed by a window of another stream as one seekable stream.
 * Positions below the header's size read from the memory block, and the rest map to dataStart plus
 * the offset past the header. The length is the header plus dataBytes, so no byte beyond that
 * window is ever read.
 */
#include "render/AudioCoreStream.h"

namespace velmora
{

AudioCoreStream::AudioCoreStream (std::unique_ptr<juce::InputStream> file, juce::MemoryBlock coreHeader,
                                  juce::int64 audioStart, juce::int64 audioBytes)
    : source (std::move (file)), header (std::move (coreHeader)), dataStart (audioStart), dataBytes (audioBytes)
{
}

juce::int64 AudioCoreStream::getTotalLength()
{
    return (juce::int64) header.getSize() + dataBytes;
}

bool AudioCoreStream::isExhausted()
{
    return position >= getTotalLength();
}

bool AudioCoreStream::setPosition (juce::int64 newPosition)
{
    // The position is clamped into [0, total length] and the call always reports success, so a
    // seek past the end lands at the end.
    position = juce::jlimit ((juce::int64) 0, getTotalLength(), newPosition);
    return true;
}

int AudioCoreStream::read (void* destBuffer, int maxBytesToRead)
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

    // Example: with a 54-byte header, a request at position 50 for 100 bytes copies 4 header
    // bytes, then reads 96 from the source at dataStart.
    const auto wanted = (int) std::min<juce::int64> (maxBytesToRead - done, getTotalLength() - position);
    if (wanted > 0 && source->setPosition (dataStart + position - headerSize))
    {
        // A failed source read counts as zero bytes, so the position never moves backward.
        const auto n = std::max (0, source->read (dest + done, wanted));
        position += n;
        done += n;
    }
    return done;
}

} // namespace velmora
