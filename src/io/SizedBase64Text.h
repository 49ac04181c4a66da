#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace velmora
{

/** JUCE's text form of a block of bytes ("<size>.<characters>", as
    MemoryBlock::toBase64Encoding writes it), read without trusting it. The
    text comes from a host's session file, which a crash or a hand may have
    damaged: JUCE's own reader allocates whatever size the text claims (a
    negative or huge one aborts the host) and skips characters it does not
    know. Here the size must be a plain decimal number no larger than
    `maximumSize`, every character must be of the alphabet, and their count
    must be exactly the one that size is written with. */
class SizedBase64Text
{
public:
    static constexpr std::size_t maximumSize = 16 * 1024 * 1024;

    /** The bytes, or false (and `out` untouched) when the text is not such a block.
        The text ends at its first zero byte or after numBytes. */
    static bool decode (const void* text, std::size_t numBytes, juce::MemoryBlock& out);
};

} // namespace velmora
