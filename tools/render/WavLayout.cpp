#include "render/WavLayout.h"

#include "render/InputRate.h"

namespace velmora
{

namespace
{
int tag (const char* name)
{
    return (int) juce::ByteOrder::littleEndianInt (name);
}

// A format chunk holds 16 to 40 bytes; anything far larger is not one.
constexpr juce::uint32 largestFormat = 1024;

/** What the "fmt " chunk says that the renderer cannot take, or nothing. */
juce::String formatProblem (const juce::MemoryBlock& format)
{
    if (format.getSize() < 16)
        return "the input's format chunk is too short";

    const auto* bytes = static_cast<const char*> (format.getData());
    const auto channels = (int) juce::ByteOrder::littleEndianShort (bytes + 2);
    // Unsigned, as the format defines it: a rate above 2^31 is a huge rate, not a negative one.
    const auto sampleRate = juce::ByteOrder::littleEndianInt (bytes + 4);
    if (channels < 1 || channels > 2)
        return "the input has " + juce::String (channels) + " channels; only mono and stereo are supported";
    return InputRate::problem ((double) sampleRate);
}
} // namespace

bool WavLayout::isWav (juce::InputStream& stream)
{
    stream.setPosition (0);
    const auto first = stream.readInt();
    stream.skipNextBytes (4);
    return (first == tag ("RIFF") || first == tag ("RF64")) && stream.readInt() == tag ("WAVE");
}

std::optional<WavLayout> WavLayout::read (juce::InputStream& stream, juce::String& error)
{
    const bool isRF64 = (stream.setPosition (0), stream.readInt()) == tag ("RF64");
    const auto total = stream.getTotalLength();
    juce::int64 rf64DataBytes = -1;
    bool hasFormat = false, hasData = false;
    WavLayout layout;

    for (juce::int64 next = 12; next + 8 <= total && ! (hasFormat && hasData);)
    {
        stream.setPosition (next);
        const auto type = stream.readInt();
        const auto length = (juce::uint32) stream.readInt();
        const auto body = next + 8;
        next = body + length + (length & 1);

        if (type == tag ("ds64") && isRF64 && length >= 16)
        {
            // RIFF size, then the data size that does not fit the data chunk's 32 bits.
            stream.skipNextBytes (8);
            rf64DataBytes = stream.readInt64();
        }
        else if (type == tag ("fmt ") && ! hasFormat)
        {
            if (length > largestFormat)
                break;
            hasFormat = stream.readIntoMemoryBlock (layout.format, (ssize_t) length) == length;
        }
        else if (type == tag ("data") && ! hasData)
        {
            const bool sizeInDs64 = isRF64 && length == 0xFFFFFFFFu && rf64DataBytes >= 0;
            layout.dataStart = body;
            layout.claimedBytes = sizeInDs64 ? rf64DataBytes : (juce::int64) length;
            layout.heldBytes = std::min (layout.claimedBytes, total - body);
            next = body + layout.heldBytes + (layout.heldBytes & 1);
            hasData = true;
        }
    }

    error = ! hasFormat ? "the input has no format chunk"
          : ! hasData   ? "the input has no audio data chunk"
                        : formatProblem (layout.format);
    if (error.isNotEmpty())
        return std::nullopt;
    return layout;
}

juce::MemoryBlock WavLayout::coreHeader() const
{
    // RF64 keeps the data size in 64 bits, whatever the original used.
    const auto formatSize = (int) format.getSize();
    const auto headerSize = 12 + (8 + 28) + (8 + formatSize + (formatSize & 1)) + 8;

    juce::MemoryOutputStream out;
    out.write ("RF64", 4);
    out.writeInt (-1);
    out.write ("WAVE", 4);
    out.write ("ds64", 4);
    out.writeInt (28);
    out.writeInt64 (headerSize - 8 + heldBytes); // RIFF size
    out.writeInt64 (heldBytes);                  // data size
    out.writeInt64 (0);                          // frames (unused)
    out.writeInt (0);                            // no table
    out.write ("fmt ", 4);
    out.writeInt (formatSize);
    out << format;
    if ((formatSize & 1) != 0)
        out.writeByte (0);
    out.write ("data", 4);
    out.writeInt (-1);
    jassert ((int) out.getDataSize() == headerSize);
    return out.getMemoryBlock();
}

} // namespace velmora
