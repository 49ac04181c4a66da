#pragma once

#include "lookandfeel/FramePack.h"

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** Every position of a control as equally sized frames, at the design size
    and, where the artwork has it, at twice that. Drawing picks the smaller
    source unless it would be shown enlarged (a big editor, a high-density
    screen), and resamples smoothly. The frames come either from one picture
    holding them all (stacked, or side by side) or from a frame pack that
    decodes them one at a time. Shared by the knobs and the lamp. */
class FilmStrip
{
public:
    /** Frames cut from one picture, and optionally from one twice its size. */
    FilmStrip (juce::Image image, int numFrames, bool horizontal = false, juce::Image sharperImage = {});

    /** Frames from packs; the sharper pack may be missing. Both must outlive the strip. */
    FilmStrip (const FramePack& frames, const FramePack* sharperFrames);

    /** The frame for a position from 0 to 1: the last frame only at 1. */
    int frameFor (double proportion) const noexcept;

    /** Draws one frame scaled into the given bounds. */
    void drawFrame (juce::Graphics& g, int frame, juce::Rectangle<int> bounds) const;

    /** One frame at design size (resolution 1) or twice it (2, when there is one). */
    juce::Image frameImage (int frame, int resolution = 1) const;

    int numFrames;
    int frameWidth;  // design pixels
    int frameHeight;

private:
    struct Source
    {
        juce::Image strip;
        const FramePack* pack = nullptr;
        int frameWidth = 0, frameHeight = 0;
        bool horizontal = false;

        bool exists() const noexcept { return pack != nullptr || strip.isValid(); }
        juce::Image frame (int index) const;
    };

    Source design, sharper;
};

} // namespace velmora
