#include "lookandfeel/FallbackTypeface.h"
#include "lookandfeel/SystemFontFallback.h"

#include <gtest/gtest.h>

using velmora::FallbackTypeface;
using velmora::SystemFontFallback;

namespace
{
juce::Image drawn (const juce::Font& font, const juce::String& text)
{
    juce::Image image (juce::Image::ARGB, 400, 40, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.setFont (font);
    g.drawSingleLineText (text, 2, 30);
    return image;
}

bool same (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

// The editor's every label goes through the wrapper: text its face has must
// not move by a pixel.
TEST (FallbackTypeface, TextTheFaceHasComesOutExactlyAsFromTheFaceAlone)
{
    const juce::Font plain (24.0f);
    const auto wrapped = FallbackTypeface::withFallback (plain);
    ASSERT_NE (dynamic_cast<FallbackTypeface*> (wrapped.getTypefacePtr().get()), nullptr);
    EXPECT_EQ (FallbackTypeface::withFallback (wrapped).getTypefacePtr(), wrapped.getTypefacePtr()) << "wrapped once";

    const juce::String text ("02 - Edge of Breakup: AV Wa, fi/fl.");
    EXPECT_EQ (wrapped.getStringWidthFloat (text), plain.getStringWidthFloat (text));
    EXPECT_EQ (wrapped.getAscent(), plain.getAscent());
    EXPECT_TRUE (same (drawn (wrapped, text), drawn (plain, text)));
}

TEST (FallbackTypeface, ACharacterTheFaceLacksComesFromAFontThatHasIt)
{
    const juce::Font plain (24.0f);
    const auto wrapped = FallbackTypeface::withFallback (plain);
    const auto ideograph = (juce::juce_wchar) 0x65E5;
    ASSERT_FALSE (SystemFontFallback::draws (*plain.getTypefacePtr(), ideograph)) << "the framework's face has it already";
    ASSERT_NE (SystemFontFallback::typefaceFor (ideograph), nullptr)
        << "no installed font has U+65E5; the test setup installs one (scripts/install-deps.sh --tests)";

    const auto mixed = "A" + juce::String::charToString (ideograph) + "B";
    EXPECT_FALSE (same (drawn (wrapped, mixed), drawn (plain, mixed))) << "not the face's box";
    EXPECT_EQ (SystemFontFallback::typefaceFor (0x10FFFF), nullptr) << "a noncharacter has no font";

    // The Latin letters around it stay where the face puts them.
    juce::Array<int> glyphs;
    juce::Array<float> offsets, plainOffsets;
    wrapped.getGlyphPositions (mixed, glyphs, offsets);
    plain.getGlyphPositions ("A", glyphs, plainOffsets);
    ASSERT_EQ (offsets.size(), 4);
    EXPECT_FLOAT_EQ (offsets[1], plainOffsets[1]);
    EXPECT_GT (offsets[2] - offsets[1], 0.5f * plain.getHeight()) << "a full-width ideograph";
}
