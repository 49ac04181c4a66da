/*
 * Decodes text of the form: a decimal byte count, a dot, then JUCE's base-64 characters. Every
 * part is checked before JUCE sees the text: the digits, the dot, the exact body length for the
 * count and the alphabet. out changes only when decoding succeeds.
 */
#include "io/SizedBase64Text.h"

#include <cstring>

namespace velmora
{

namespace
{
bool isDigit (char c) { return c >= '0' && c <= '9'; }

bool isAlphabet (char c)
{
    return c == '.' || c == '+' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit (c);
}
} // namespace

bool SizedBase64Text::decode (const void* text, std::size_t numBytes, juce::MemoryBlock& out)
{
    if (text == nullptr)
        return false;

    const auto* chars = static_cast<const char*> (text);
    // Text ends at the first zero byte, if there is one.
    if (const auto* zero = std::memchr (chars, 0, numBytes))
        numBytes = (std::size_t) (static_cast<const char*> (zero) - chars);

    std::size_t digits = 0, size = 0;
    for (; digits < numBytes && isDigit (chars[digits]); ++digits)
    {
        size = size * 10 + (std::size_t) (chars[digits] - '0');
        // Checked digit by digit, so the count never overflows: at most 9 digits and never above
        // maximumSize.
        if (digits >= 9 || size > maximumSize)
            return false;
    }
    // Needs at least one digit followed by a dot: "12" or "12x" is refused.
    if (digits == 0 || digits >= numBytes || chars[digits] != '.')
        return false;

    const auto* body = chars + digits + 1;
    const auto bodyLength = numBytes - digits - 1;
    // Six bits per character, rounded up: 4 bytes are 32 bits, so (32 + 5) / 6 = 6 characters, and
    // a count of 0 needs an empty body.
    if (bodyLength != ((size << 3) + 5) / 6)
        return false;
    for (std::size_t i = 0; i < bodyLength; ++i)
        if (! isAlphabet (body[i]))
            return false;

    // Checked above: plain ASCII of JUCE's alphabet, and a size that fits.
    juce::MemoryBlock block;
    // The whole text, count included, goes to JUCE in its own sized form.
    if (! block.fromBase64Encoding (juce::String (chars, numBytes)))
        return false;
    out = std::move (block);
    return true;
}

} // namespace velmora
