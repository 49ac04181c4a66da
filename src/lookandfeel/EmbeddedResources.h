#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The one place that hands out the artwork and typefaces compiled into the
    plug-in. Each picture is decoded once per process and shared; each typeface
    is created once per process on first use, safely from any thread. */
class EmbeddedResources
{
public:
    enum class Picture
    {
        background,        // 1400 x 1080
        pedalBody,         // 692 x 876
        driveStrip,        // 213 x 23168: 128 frames of 213 x 181
        levelStrip,
        toneStrip,
        lampStrip,         // 42 x 86: lit frame above the dark one
        footswitchNormal,  // 84 x 98
        footswitchPressed,
        logo               // 165 x 32
    };
    static constexpr int pictureCount = 9;

    static constexpr int knobFrames = 128;
    static constexpr int knobFrameWidth = 213;
    static constexpr int knobFrameHeight = 181;

    static juce::Image image (Picture picture);

    /** Decodes every picture not decoded yet, several at once; returns when all are ready. */
    static void decodeAllPictures();

    /** The maker's logo as a drawing (one black path). */
    static std::unique_ptr<juce::Drawable> logoDrawing();

    static juce::Typeface::Ptr regularTypeface();
    static juce::Typeface::Ptr boldTypeface();
    static juce::Typeface::Ptr iconTypeface();

    static juce::Font regular (float height) { return juce::Font (regularTypeface()).withHeight (height); }
    static juce::Font bold (float height) { return juce::Font (boldTypeface()).withHeight (height); }
    static juce::Font icons (float height) { return juce::Font (iconTypeface()).withHeight (height); }
};

} // namespace velmora
