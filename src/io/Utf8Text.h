#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string>

namespace velmora
{

/** The one door through which bytes from outside become text.

    JUCE's String trusts that its bytes are valid UTF-8: it counts a
    sequence by decoding it but copies and steps over it by its lead byte, so
    a truncated sequence ("E1 8B" then a letter) makes the counted size and
    the copy disagree and a later copy writes past its allocation. Every byte
    string from a file, a host, the network, the command line or the disk
    (file names are any bytes on Linux) passes through here before any other
    String operation: invalid sequences (truncated, overlong, surrogates,
    beyond U+10FFFF, stray continuation bytes) become U+FFFD, one per
    maximal invalid subpart, as the Unicode standard recommends. */
class Utf8Text
{
public:
    /** Strict RFC 3629 UTF-8: no overlongs, no surrogates, nothing beyond
        U+10FFFF. A zero byte ends the text. */
    static bool isValid (const void* data, std::size_t numBytes);

    /** The bytes with every invalid sequence replaced by U+FFFD; they end at
        the first zero byte or after numBytes, whichever comes first. */
    static std::string repairedBytes (const void* data, std::size_t numBytes);

    /** The bytes as a String, repaired first. */
    static juce::String fromBytes (const void* data, std::size_t numBytes);

    /** A zero-terminated C string (argv, d_name, a library's text). */
    static juce::String fromCString (const char* text);

    /** A String whose bytes may not be valid (one made by JUCE from a name on
        the disk, or by a caller that copied bytes in unchecked), repaired by
        reading its bytes up to the terminating zero, never by its characters. */
    static juce::String repaired (const juce::String& text);

    /** The length of the valid UTF-8 sequence at data, or 0 when none starts
        there (or it would reach past end). */
    static std::size_t sequenceLength (const unsigned char* data, const unsigned char* end);
};

} // namespace velmora
