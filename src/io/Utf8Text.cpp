/*
 * Checks and repairs UTF-8 byte by byte. expectedLength reads the lead byte, and secondByteFits
 * narrows the second byte for the leads where any continuation byte would admit overlongs,
 * surrogates or code points past U+10FFFF. sequenceLength combines both to measure one valid
 * sequence. isValid walks sequences up to the first zero byte; repairedBytes makes the same walk,
 * copying valid sequences and writing one U+FFFD per invalid subpart measured by
 * invalidSubpartLength, and the functions that return a String build on it.
 */
#include "io/Utf8Text.h"

#include <cstring>

namespace velmora
{

namespace
{
constexpr char replacementCharacter[] = "\xef\xbf\xbd";

// Continuation bytes have the form 10xxxxxx, 0x80 to 0xBF.
bool isContinuation (unsigned char byte) { return (byte & 0xc0) == 0x80; }

/** The range of the second byte that keeps a sequence well formed (table 3-7
    of the Unicode standard): it rules out overlongs, surrogates and code
    points beyond U+10FFFF. */
bool secondByteFits (unsigned char lead, unsigned char second)
{
    switch (lead)
    {
        case 0xe0: return second >= 0xa0 && second <= 0xbf;
        case 0xed: return second >= 0x80 && second <= 0x9f;
        case 0xf0: return second >= 0x90 && second <= 0xbf;
        case 0xf4: return second >= 0x80 && second <= 0x8f;
        default:   return isContinuation (second);
    }
}

std::size_t expectedLength (unsigned char lead)
{
    // 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above would exceed
    // U+10FFFF, so they yield 0, as stray continuation bytes do.
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

/** How many bytes of an invalid sequence at data one U+FFFD stands for: the
    lead byte and the continuation bytes that still fitted. */
std::size_t invalidSubpartLength (const unsigned char* data, const unsigned char* end)
{
    const auto wanted = expectedLength (data[0]);
    // The lead byte is always consumed, so repair always advances. Example: for E1 8B 41 the lead
    // E1 wants 3 bytes, 8B fits and 41 does not, so the subpart is 2 bytes and 41 is then read as
    // a letter of its own.
    std::size_t length = 1;
    while (length < wanted && data + length < end && data[length] != 0
           && (length == 1 ? secondByteFits (data[0], data[1]) : isContinuation (data[length])))
        ++length;
    return length;
}

std::size_t lengthUpToZero (const void* data, std::size_t numBytes)
{
    if (data == nullptr)
        return 0;
    const auto* zero = std::memchr (data, 0, numBytes);
    return zero == nullptr ? numBytes : (std::size_t) (static_cast<const char*> (zero) - static_cast<const char*> (data));
}
} // namespace

std::size_t Utf8Text::sequenceLength (const unsigned char* data, const unsigned char* end)
{
    if (data >= end)
        return 0;
    const auto wanted = expectedLength (data[0]);
    if (wanted == 0 || (std::size_t) (end - data) < wanted)
        return 0;
    // Only the second byte needs the lead-specific range; the later bytes just have to be
    // continuations.
    if (wanted > 1 && ! secondByteFits (data[0], data[1]))
        return 0;
    for (std::size_t i = 2; i < wanted; ++i)
        if (! isContinuation (data[i]))
            return 0;
    return wanted;
}

bool Utf8Text::isValid (const void* data, std::size_t numBytes)
{
    const auto* p = static_cast<const unsigned char*> (data);
    const auto* end = p + lengthUpToZero (data, numBytes);
    while (p < end)
    {
        const auto length = sequenceLength (p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

std::string Utf8Text::repairedBytes (const void* data, std::size_t numBytes)
{
    const auto* p = static_cast<const unsigned char*> (data);
    const auto* end = p + lengthUpToZero (data, numBytes);
    std::string out;
    // Valid bytes are copied one for one and a lone invalid byte grows to three, so the input
    // length is a lower bound.
    out.reserve ((std::size_t) (end - p));
    while (p < end)
    {
        if (const auto length = sequenceLength (p, end); length > 0)
        {
            out.append (reinterpret_cast<const char*> (p), length);
            p += length;
        }
        else
        {
            out.append (replacementCharacter);
            p += invalidSubpartLength (p, end);
        }
    }
    return out;
}

juce::String Utf8Text::fromBytes (const void* data, std::size_t numBytes)
{
    const auto text = repairedBytes (data, numBytes);
    // Built from start and end pointers over bytes now known to be valid, so String never meets a
    // malformed sequence.
    return juce::String (juce::CharPointer_UTF8 (text.data()), juce::CharPointer_UTF8 (text.data() + text.size()));
}

juce::String Utf8Text::fromCString (const char* text)
{
    return text == nullptr ? juce::String() : fromBytes (text, std::strlen (text));
}

juce::String Utf8Text::repaired (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    // strlen measures the bytes up to the terminator rather than trusting String's own length,
    // which decodes characters and can disagree when the bytes are bad.
    const auto numBytes = std::strlen (bytes);
    // Valid text is returned unchanged; only invalid text is rebuilt from its bytes.
    return isValid (bytes, numBytes) ? text : fromBytes (bytes, numBytes);
}

} // namespace velmora
