#include "render/AiffLayout.h"

#include "render/InputRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace velmora
{

namespace
{
int chunkName (const char* name)
{
    return (int) juce::ByteOrder::littleEndianInt (name);
}

// A "COMM" chunk holds 18 bytes; 22 and a name of at most 255 characters in AIFF-C.
constexpr juce::uint32 shortestCommon = 18, largestCommon = 1024;

// JUCE's reader counts the frames in a signed 32-bit number.
constexpr juce::int64 mostFrames = std::numeric_limits<juce::int32>::max();

/** An 80-bit extended number, as AIFF keeps its rate: a sign and a 15-bit
    exponent, then 64 bits of mantissa with the integer bit shown. */
double readExtended (const juce::uint8* bytes)
{
    const int signAndExponent = juce::ByteOrder::bigEndianShort (bytes) & 0xffff;
    const auto mantissa = (juce::uint64) juce::ByteOrder::bigEndianInt64 (bytes + 2);
    const int exponent = signAndExponent & 0x7fff;
    if (exponent == 0x7fff)
        return std::numeric_limits<double>::quiet_NaN();
    const auto value = std::ldexp ((double) mantissa, exponent - 16383 - 63);
    return (signAndExponent & 0x8000) != 0 ? -value : value;
}

/** A positive rate in the normalised form, the only one JUCE's reader takes. */
void writeExtended (juce::OutputStream& out, double value)
{
    int power = 0;
    const auto fraction = std::frexp (value, &power); // value = fraction * 2^power, fraction in [0.5, 1)
    out.writeShortBigEndian ((short) (16383 + power - 1));
    out.writeInt64BigEndian ((juce::int64) (juce::uint64) std::ldexp (fraction, 64));
}

bool isBigEndianIntegers (int compression)
{
    return compression == 0 || compression == chunkName ("NONE") || compression == chunkName ("twos");
}

bool isFloat (int compression)
{
    return compression == chunkName ("fl32") || compression == chunkName ("FL32");
}

/** The compression type as the file spells it, for a message. */
juce::String compressionName (int compression)
{
    const auto raw = juce::ByteOrder::swapIfBigEndian ((juce::uint32) compression);
    char name[4];
    std::memcpy (name, &raw, 4);
    for (const auto c : name)
        if (c < 0x20 || c > 0x7e)
            return "0x" + juce::String::toHexString ((int) juce::ByteOrder::bigEndianInt (name));
    return "\"" + juce::String (name, 4) + "\"";
}

/** What the "COMM" chunk says that the renderer cannot take, or nothing. */
juce::String commonChunkProblem (const AiffLayout& layout)
{
    if (layout.channels < 1 || layout.channels > 2)
        return "the input has " + juce::String (layout.channels) + " channels; only mono and stereo are supported";
    if (! isBigEndianIntegers (layout.compression) && ! isFloat (layout.compression)
        && layout.compression != chunkName ("sowt"))
        return "the input's AIFF-C compression " + compressionName (layout.compression)
             + " is not supported (only uncompressed integer or 32-bit float samples are)";

    const auto bits = layout.bitsPerSample;
    if (isFloat (layout.compression) ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return "the input's samples of " + juce::String (bits) + " bits are not supported (8, 16, 24 or 32 bits, or 32-bit float)";
    return InputRate::problem (layout.sampleRate);
}
} // namespace

bool AiffLayout::isAiff (juce::InputStream& stream)
{
    stream.setPosition (0);
    const auto first = stream.readInt();
    stream.skipNextBytes (4);
    const auto form = stream.readInt();
    return first == chunkName ("FORM") && (form == chunkName ("AIFF") || form == chunkName ("AIFC"));
}

std::optional<AiffLayout> AiffLayout::read (juce::InputStream& stream, juce::String& error)
{
    const bool isAifc = (stream.setPosition (8), stream.readInt()) == chunkName ("AIFC");
    const auto total = stream.getTotalLength();
    juce::int64 claimedFrames = 0, soundBytes = 0;
    bool hasCommon = false, hasSound = false;
    AiffLayout layout;

    // The FORM size is not trusted either: the chunks are walked as far as the file goes.
    for (juce::int64 next = 12; next + 8 <= total && ! (hasCommon && hasSound);)
    {
        stream.setPosition (next);
        const auto type = stream.readInt();
        const auto length = (juce::uint32) stream.readIntBigEndian();
        const auto body = next + 8;
        next = body + length + (length & 1);

        if (type == chunkName ("COMM") && ! hasCommon)
        {
            if (length < shortestCommon || length > largestCommon)
                break;
            // AIFF-C adds the compression type; a plain AIFF has none, whatever follows.
            juce::uint8 common[22] = {};
            const int size = isAifc && length >= 22 ? 22 : 18;
            if (stream.read (common, size) != size)
                break;
            layout.channels = (int) (juce::uint16) juce::ByteOrder::bigEndianShort (common);
            claimedFrames = (juce::int64) juce::ByteOrder::bigEndianInt (common + 2);
            layout.bitsPerSample = (int) (juce::uint16) juce::ByteOrder::bigEndianShort (common + 6);
            layout.sampleRate = readExtended (common + 8);
            layout.compression = size == 22 ? (int) juce::ByteOrder::littleEndianInt (common + 18) : 0;
            hasCommon = true;
        }
        else if (type == chunkName ("SSND") && ! hasSound && length >= 8)
        {
            // An offset and a block size, then the audio from the offset on.
            const auto offset = (juce::uint32) stream.readIntBigEndian();
            layout.dataStart = body + 8 + offset;
            soundBytes = std::max<juce::int64> (0, (juce::int64) length - 8 - offset);
            hasSound = true;
        }
    }

    error = ! hasCommon ? "the input has no format (COMM) chunk"
          : ! hasSound  ? "the input has no audio data (SSND) chunk"
                        : commonChunkProblem (layout);
    if (error.isNotEmpty())
        return std::nullopt;

    // Whole frames only; the lesser of what the two chunks claim, as JUCE's reader takes it.
    const auto frameBytes = (juce::int64) layout.bytesPerFrame();
    const auto claimed = std::min (soundBytes / frameBytes, claimedFrames);
    const auto held = std::min ({ claimed, std::max<juce::int64> (0, total - layout.dataStart) / frameBytes, mostFrames });
    layout.claimedBytes = claimed * frameBytes;
    layout.heldBytes = held * frameBytes;
    return layout;
}

juce::MemoryBlock AiffLayout::coreHeader() const
{
    // AIFF-C only where the samples need its compression type; its name stays empty (a length byte and a pad).
    const bool aifc = ! isBigEndianIntegers (compression);
    const int commonSize = aifc ? 18 + 4 + 2 : 18;
    const auto formSize = 4 + (8 + commonSize) + (8 + 8) + heldBytes;

    juce::MemoryOutputStream out;
    out.write ("FORM", 4);
    // JUCE's reader takes this size as signed; it stops after the SSND chunk's header either way.
    out.writeIntBigEndian ((int) std::min<juce::int64> (formSize, std::numeric_limits<juce::int32>::max()));
    out.write (aifc ? "AIFC" : "AIFF", 4);
    out.write ("COMM", 4);
    out.writeIntBigEndian (commonSize);
    out.writeShortBigEndian ((short) channels);
    out.writeIntBigEndian ((int) (heldBytes / bytesPerFrame()));
    out.writeShortBigEndian ((short) bitsPerSample);
    writeExtended (out, sampleRate);
    if (aifc)
    {
        out.writeInt (compression); // back in the file's byte order
        out.writeShort (0);
    }
    out.write ("SSND", 4);
    out.writeIntBigEndian ((int) (juce::uint32) (8 + heldBytes));
    out.writeIntBigEndian (0); // offset
    out.writeIntBigEndian (0); // block size
    return out.getMemoryBlock();
}

} // namespace velmora
