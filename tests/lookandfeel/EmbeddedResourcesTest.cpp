#include "TestData.h"
#include "lookandfeel/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <cmath>

using velmora::EmbeddedResources;
using Picture = EmbeddedResources::Picture;

namespace
{
/** Pointer angle of one knob frame in degrees clockwise from 12 o'clock, from
    the cream pointer's pixels around the knob's axis at (82, 80) design pixels. */
std::optional<double> pointerAngle (const juce::Image& frame, int resolution)
{
    const juce::Image::BitmapData pixels (frame, juce::Image::BitmapData::readOnly);
    double sx = 0.0, sy = 0.0;
    int count = 0;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x)
        {
            const double dx = (x + 0.5) / resolution - 82.0, dy = (y + 0.5) / resolution - 80.0;
            const double r = std::hypot (dx, dy);
            const auto c = pixels.getPixelColour (x, y);
            if (r >= 18.0 && r <= 44.0 && c.getRed() > 150 && c.getRed() - c.getBlue() > 18)
            {
                sx += dx;
                sy += dy;
                ++count;
            }
        }
    if (count < 5 * resolution * resolution)
        return std::nullopt;
    return std::atan2 (sx, -sy) * 180.0 / juce::MathConstants<double>::pi;
}

constexpr EmbeddedResources::Knob knobs[] = { EmbeddedResources::Knob::drive, EmbeddedResources::Knob::level,
                                              EmbeddedResources::Knob::tone };
} // namespace

TEST (EmbeddedResources, EveryPictureDecodesAtItsSizeAndAtTwiceIt)
{
    struct Case { Picture picture; int width; int height; const char* name; };
    const Case cases[] = {
        { Picture::background, 1400, 1080, "background" },   { Picture::pedalBody, EmbeddedResources::pedalBodyWidth, EmbeddedResources::pedalBodyHeight, "pedal body" },
        { Picture::lampStrip, 42, 86, "lamp" },               { Picture::footswitchNormal, 84, 98, "footswitch" },
        { Picture::footswitchPressed, 84, 98, "footswitch down" }, { Picture::logo, 165, 32, "logo" },
    };

    for (const auto& c : cases)
        for (const int resolution : { 1, 2 })
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (resolution) + "x");
            const auto image = EmbeddedResources::image (c.picture, resolution);
            ASSERT_TRUE (image.isValid());
            EXPECT_EQ (image.getWidth(), c.width * resolution);
            EXPECT_EQ (image.getHeight(), c.height * resolution);
        }
}

TEST (EmbeddedResources, KnobPacksHold128FramesThatSweepThroughAbout300DegreesAtBothSizes)
{
    for (const auto knob : knobs)
        for (const int resolution : { 1, 2 })
        {
            SCOPED_TRACE ("knob " + juce::String ((int) knob) + " at " + juce::String (resolution) + "x");
            const auto& pack = EmbeddedResources::knobStrip (knob, resolution);
            ASSERT_EQ (pack.numFrames(), EmbeddedResources::knobFrames);
            EXPECT_EQ (pack.frameWidth(), EmbeddedResources::knobFrameWidth * resolution);
            EXPECT_EQ (pack.frameHeight(), EmbeddedResources::knobFrameHeight * resolution);

            double previous = -1000.0, first = 0.0, last = 0.0;
            for (int frame = 0; frame < EmbeddedResources::knobFrames; ++frame)
            {
                const auto image = pack.frame (frame);
                ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (pack.frameWidth(), pack.frameHeight())) << frame;
                const auto angle = pointerAngle (image, resolution);
                ASSERT_TRUE (angle.has_value()) << "no pointer in frame " << frame;
                ASSERT_GT (*angle, previous) << "frame " << frame;
                previous = *angle;
                (frame == 0 ? first : last) = *angle;
            }
            EXPECT_NEAR (last - first, 300.0, 15.0);
            EXPECT_LT (first, -120.0) << "minimum towards 7 o'clock";
            EXPECT_LE (pack.framesDecoded(), velmora::FramePack::framesKept) << "a sweep keeps only the latest frames";
        }
}

// The design-size packs are the committed film strips, frame for frame.
TEST (EmbeddedResources, DesignSizePacksHoldExactlyTheCommittedStripsPixels)
{
    const char* files[] = { "knob_drive.png", "knob_level.png", "knob_tone.png" };
    for (size_t k = 0; k < 3; ++k)
    {
        SCOPED_TRACE (files[k]);
        const auto strip = juce::ImageFileFormat::loadFrom (testdata::imagesDirectory().getChildFile (files[k]));
        ASSERT_EQ (strip.getHeight(), 23168);
        const auto& pack = EmbeddedResources::knobStrip (knobs[k]);
        for (int frame = 0; frame < EmbeddedResources::knobFrames; frame += 9)
        {
            const auto image = pack.frame (frame);
            int differing = 0;
            for (int y = 0; y < 181; ++y)
                for (int x = 0; x < 213; ++x)
                    differing += image.getPixelAt (x, y) != strip.getPixelAt (x, frame * 181 + y);
            EXPECT_EQ (differing, 0) << "frame " << frame;
        }
    }
}

TEST (EmbeddedResources, LampIsLitAboveAndDarkBelowAndTheFootswitchMoves)
{
    auto brightness = [] (const juce::Image& image, int top, int height)
    {
        double sum = 0.0;
        for (int y = top; y < top + height; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                sum += image.getPixelAt (x, y).getPerceivedBrightness();
        return sum;
    };
    const auto lamp = EmbeddedResources::image (Picture::lampStrip);
    EXPECT_GT (brightness (lamp, 0, 43), 1.1 * brightness (lamp, 43, 43));

    const auto up = EmbeddedResources::image (Picture::footswitchNormal);
    const auto down = EmbeddedResources::image (Picture::footswitchPressed);
    int differing = 0;
    for (int y = 0; y < 98; ++y)
        for (int x = 0; x < 84; ++x)
            differing += up.getPixelAt (x, y) != down.getPixelAt (x, y);
    EXPECT_GT (differing, 100);
}

TEST (EmbeddedResources, LogoDrawingIsOnePathInItsViewBox)
{
    const auto logo = EmbeddedResources::logoDrawing();
    ASSERT_NE (logo, nullptr);
    const auto bounds = logo->getDrawableBounds();
    EXPECT_GT (bounds.getWidth(), 600.0f);
    EXPECT_LE (bounds.getRight(), 722.31f);
    EXPECT_LE (bounds.getBottom(), 134.13f);
}

TEST (EmbeddedResources, TypefacesHaveEveryGlyphTheEditorUses)
{
    // Glyph numbers here are character codes; a character the face lacks gets
    // the face's "missing" outline, the same as for a noncharacter no font has
    // (a CJK ideograph would come from an installed font).
    auto outlineOf = [] (const juce::Typeface::Ptr& typeface, juce::juce_wchar c)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
        juce::Path outline;
        if (glyphs.size() == 1)
            typeface->getOutlineForGlyph (glyphs[0], outline);
        return outline.toString();
    };

    auto hasGlyph = [&] (const juce::Typeface::Ptr& typeface, juce::juce_wchar c)
    {
        const auto outline = outlineOf (typeface, c);
        return outline.isNotEmpty() && outline != outlineOf (typeface, 0x10FFFF);
    };

    const auto icons = EmbeddedResources::iconTypeface();
    ASSERT_NE (icons, nullptr);
    for (juce::juce_wchar c : { 0xF0D9, 0xF0DA, 0xF0C7, 0xF00D, 0xF074, 0xF01E, 0xF0A2 })
        EXPECT_TRUE (hasGlyph (icons, c)) << std::hex << (int) c;

    for (const auto& text : { EmbeddedResources::regularTypeface(), EmbeddedResources::boldTypeface() })
    {
        ASSERT_NE (text, nullptr);
        for (auto c : juce::String ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"))
            EXPECT_TRUE (hasGlyph (text, c)) << (char) c;
        EXPECT_FALSE (hasGlyph (text, 0xF0A2)) << "the text face is not the icon font";
    }

    EXPECT_EQ (EmbeddedResources::boldTypeface().get(), EmbeddedResources::boldTypeface().get()) << "created once";
}
