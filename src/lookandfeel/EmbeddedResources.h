#pragma once

#include "lookandfeel/FramePack.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The one place that hands out the artwork and typefaces compiled into the
    plug-in. The pictures come at the design size and at twice that, for
    editors shown enlarged; each is decoded once per process, on first use,
    and shared. The knobs' film strips come as frame packs, which decode only
    the frames that are drawn. Typefaces are created once per process on
    first use, safely from any thread. */
class EmbeddedResources
{
public:
    enum class Picture
    {
        background,        // 1400 x 1080
        pedalBody,         // 692 x 876
        lampStrip,         // 42 x 86: lit frame above the dark one
        footswitchNormal,  // 84 x 98
        footswitchPressed,
        logo               // 165 x 32
    };
    static constexpr int pictureCount = 6;

    enum class Knob
    {
        drive,
        level,
        tone
    };

    static constexpr int knobFrames = 128;
    static constexpr int knobFrameWidth = 213;
    static constexpr int knobFrameHeight = 181;
    // Where the knob's axis sits in its frame (resources/artwork/generate.py
    // draws it there, left of and above the frame's middle).
    static constexpr float knobAxisX = 82.0f, knobAxisY = 80.0f;
    static constexpr int pedalBodyWidth = 692;
    static constexpr int pedalBodyHeight = 876;

    /** A picture at the design size (resolution 1) or twice it (2). */
    static juce::Image image (Picture picture, int resolution = 1);

    /** A knob's 128 frames (213 x 181 at resolution 1, twice that at 2). */
    static const FramePack& knobStrip (Knob knob, int resolution = 1);

    /** Which source to draw where one design pixel covers this many pixels
        of the screen: the design size, unless it would be shown enlarged. */
    static int resolutionFor (float screenPixelsPerDesignPixel) noexcept
    {
        return screenPixelsPerDesignPixel > 1.0f ? 2 : 1;
    }

    /** The same for a picture drawn into this context with this scale from
        its design pixels to the component's (the context knows the rest). */
    static int resolutionFor (juce::Graphics& g, float designToComponent = 1.0f)
    {
        return resolutionFor (designToComponent * g.getInternalContext().getPhysicalPixelScaleFactor());
    }

    /** Decodes every picture of this resolution not decoded yet, several at
        once; returns when all are ready. */
    static void decodeAllPictures (int resolution = 1);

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
