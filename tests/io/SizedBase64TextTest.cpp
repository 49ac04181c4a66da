/*
 * Checks SizedBase64Text::decode against the base64 form written by juce::MemoryBlock: a decimal
 * byte count, a dot, then the encoded body. It must read back exactly what JUCE wrote. Every
 * malformed text must be refused with false, with the output block left as it was.
 */
#include "io/SizedBase64Text.h"

#include <gtest/gtest.h>

using velmora::SizedBase64Text;

TEST (SizedBase64Text, ABlockJuceWroteReadsBackWhole)
{
    juce::MemoryBlock original;
    // A thousand single-byte appends give a block long enough that the body spans many base64
    // groups.
    for (int i = 0; i < 1000; ++i)
        original.append (&i, 1);
    const auto text = original.toBase64Encoding();

    juce::MemoryBlock decoded;
    ASSERT_TRUE (SizedBase64Text::decode (text.toRawUTF8(), text.getNumBytesAsUTF8(), decoded));
    EXPECT_EQ (decoded, original);
}

TEST (SizedBase64Text, DamagedTextIsRefusedWithoutAllocatingWhatItClaims)
{
    juce::MemoryBlock small;
    small.append ("abcdef", 6);
    const auto good = small.toBase64Encoding(); // "6.<8 characters>"
    const auto body = good.fromFirstOccurrenceOf (".", false, false);

    // Covers sizes that are negative, signed, missing, far too large or wrapping in 32 bits, and
    // bodies that lack a dot, are one character short or long, or hold a character outside the
    // alphabet.
    for (const juce::String text : { juce::String ("-5.ABCDEF"),
                                     juce::String ("999999999999.ABCDEF"),
                                     juce::String ("4294967302.") + body,    // 2^32 + 6: wraps to 6 in 32 bits
                                     juce::String ("16777217.") + body,      // over the largest state
                                     juce::String ("6") + body,              // no dot
                                     juce::String (".") + body,              // no size
                                     juce::String ("+6.") + body,
                                     juce::String ("6.") + body.dropLastCharacters (1), // cut short
                                     juce::String ("6.") + body + "A",                   // one too many
                                     juce::String ("6.") + body.replaceSection (2, 1, "="), // not of the alphabet
                                     juce::String ("6.") + body.replaceSection (2, 1, juce::String::fromUTF8 ("\xc3\xa9")),
                                     juce::String() })
    {
        juce::MemoryBlock out;
        // Prefilled so that a failing decode that still wrote or cleared the block would show.
        out.append ("kept", 4);
        EXPECT_FALSE (SizedBase64Text::decode (text.toRawUTF8(), text.getNumBytesAsUTF8(), out)) << text;
        EXPECT_EQ (out.toString(), "kept") << "a refused text leaves the block as it was: " << text;
    }

    // A null pointer with a non-zero length is refused rather than read.
    EXPECT_FALSE (SizedBase64Text::decode (nullptr, 10, small));
}
