/*
 * Tests Utf8Text, which checks and repairs UTF-8 bytes, and its use by WebAddress. isValid,
 * repairedBytes and fromBytes run against one table, so all three must agree on every row.
 * repaired is checked on a juce::String that already holds invalid bytes. A valid prefix cut short
 * becomes one replacement, and each byte that cannot start any valid sequence becomes its own
 * replacement.
 */
#include "io/Utf8Text.h"
#include "io/WebAddress.h"

#include <gtest/gtest.h>

#include <string>

using velmora::Utf8Text;

namespace
{
// Compares through raw UTF-8 bytes, so a mismatch in the bytes cannot hide behind JUCE's character
// comparison.
std::string bytesOf (const juce::String& text) { return text.toRawUTF8(); }
} // namespace

TEST (Utf8Text, InvalidSequencesBecomeOneReplacementEachAndValidTextStaysAsItIs)
{
    const std::string r = "\xef\xbf\xbd";
    // repaired is the expected output; valid says whether isValid accepts the input as it is.
    struct Case { std::string bytes; std::string repaired; bool valid; };
    // In the overlong and surrogate rows the second byte is out of range for its lead byte, so no
    // prefix is valid and "\xe0\x80\xaf" gives three replacements. "\xf0\x9f\x8e" is a valid
    // prefix cut short and gives one.
    for (const auto& c : {
             Case { "plain ASCII", "plain ASCII", true },
             Case { "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xb8", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xb8", true },
             Case { "\xe1\x8bh.vlp", r + "h.vlp", false },                  // truncated, then a letter
             Case { "end\xe1\x8b", "end" + r, false },                      // truncated at the end
             Case { "caf\xe9", "caf" + r, false },                          // Latin-1
             Case { "\x8b\x8b", r + r, false },                             // stray continuation bytes
             Case { "\xc0\xaf", r + r, false },                             // overlong "/"
             Case { "\xe0\x80\xaf", r + r + r, false },                     // overlong, three bytes
             Case { "\xed\xa0\x80", r + r + r, false },                     // a surrogate
             Case { "\xf4\x90\x80\x80", r + r + r + r, false },             // beyond U+10FFFF
             Case { "\xf0\x9f\x8e", r, false },                             // four-byte sequence cut short
             Case { "\xff\xfe", r + r, false },
             Case { std::string ("ab\0\xe1", 4), "ab", true },              // a zero byte ends the text
         })
    {
        // A zero byte ends the text, so "ab\0\xe1" is valid and repairs to "ab" even though an
        // invalid byte follows.
        EXPECT_EQ (Utf8Text::isValid (c.bytes.data(), c.bytes.size()), c.valid) << c.repaired;
        EXPECT_EQ (Utf8Text::repairedBytes (c.bytes.data(), c.bytes.size()), c.repaired);
        const auto text = Utf8Text::fromBytes (c.bytes.data(), c.bytes.size());
        EXPECT_EQ (bytesOf (text), c.repaired);
        // JUCE's own character count of the repaired bytes must match, which holds only if no
        // invalid byte survives.
        EXPECT_EQ (text.length(), juce::String::fromUTF8 (c.repaired.c_str()).length());
    }
}

TEST (Utf8Text, AStringHoldingInvalidBytesIsRepairedFromItsBytes)
{
    // JUCE copies these bytes into the String unchecked; afterwards its
    // character walks and its copies disagree about the length.
    const std::string raw = "x/\xe1\x8bh\xe1\x8bh\xe1\x8bh.vlp\xe1";
    // The explicit byte count keeps the invalid bytes in the String unchecked.
    const auto unchecked = juce::String::fromUTF8 (raw.data(), (int) raw.size());
    const auto repaired = Utf8Text::repaired (unchecked);

    const std::string r = "\xef\xbf\xbd";
    EXPECT_EQ (bytesOf (repaired), "x/" + r + "h" + r + "h" + r + "h.vlp" + r);
    // substring walks characters; after repair each replacement is one character, so index 2 lands
    // just after "x/".
    EXPECT_EQ (repaired.substring (2), juce::String::fromUTF8 ((r + "h" + r + "h" + r + "h.vlp" + r).c_str()));

    const auto valid = juce::String::fromUTF8 ("caf\xc3\xa9");
    // EXPECT_EQ on two char pointers compares addresses, so this passes only if the repaired
    // String shares the valid one's buffer.
    EXPECT_EQ (Utf8Text::repaired (valid).toRawUTF8(), valid.toRawUTF8()) << "valid text is not copied";
}

TEST (Utf8Text, TheFuzzersTruncatedSequencesNoLongerOverflowTheWebAddressCheck)
{
    // The input that made String::substring write past its allocation.
    const unsigned char input[] = {
        0x48, 0x54, 0x54, 0x50, 0x3a, 0x2f, 0x2f, 0x75, 0x73, 0x2e, 0x48, 0x54, 0x74, 0x70, 0x2e, 0x2e, 0x2e, 0x54, 0x50, 0x3a,
        0x2f, 0x2f, 0x75, 0x73, 0x65, 0x72, 0x3a, 0x70, 0x21, 0x72, 0x3a, 0x70, 0x21, 0x77, 0x40, 0x2e, 0x2e, 0x2e, 0x48, 0x68,
        0xe1, 0x8b, 0x68, 0x70, 0x68, 0xe1, 0x8b, 0x74, 0x68, 0x2e, 0x2e, 0x65, 0x72, 0x3a, 0x70, 0x77, 0x40, 0x48, 0x48, 0x54,
        0x54, 0xe1, 0x8b, 0x68, 0xe1, 0x8b, 0x68, 0x77, 0x40, 0x2e, 0x2e, 0x2e, 0x48, 0x68, 0xe1, 0x8b, 0x68, 0x70, 0x68, 0xe1,
        0x8b, 0x74, 0x68, 0x2e, 0x2e, 0x65, 0x72, 0x3a, 0x70, 0x77, 0x40, 0x48, 0x48, 0x54, 0x54, 0xe1, 0x8b, 0x68, 0xe1, 0x8b,
        0x68, 0x50 };
    // Ties the length passed to fromUTF8 below to the table, so that length cannot drift from the
    // table's contents.
    static_assert (sizeof (input) == 102);
    const auto address = juce::String::fromUTF8 (reinterpret_cast<const char*> (input), (int) sizeof (input));
    EXPECT_EQ (velmora::WebAddress::forBrowser (address), "") << "a host with U+FFFD is no host";

    // Valid text around the same damage still passes, re-encoded.
    const std::string damagedPath = "https://velmora.example/a\xe1\x8bh";
    // The cut sequence in the path becomes U+FFFD, whose three UTF-8 bytes are then
    // percent-encoded as %EF%BF%BD.
    EXPECT_EQ (velmora::WebAddress::forBrowser (juce::String::fromUTF8 (damagedPath.data(), (int) damagedPath.size())),
               "https://velmora.example/a%EF%BF%BDh");
}
