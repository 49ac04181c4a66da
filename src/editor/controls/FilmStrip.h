#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** A picture that holds every position of a control as equally sized frames,
    stacked vertically (or side by side). Shared by the knobs and the lamp. */
class FilmStrip
{
public:
    FilmStrip (juce::Image image, int numFrames, bool horizontal = false);

    /** The frame for a position from 0 to 1: the last frame only at 1. */
    int frameFor (double proportion) const noexcept;

    /** Draws one frame scaled into the given bounds. */
    void drawFrame (juce::Graphics& g, int frame, juce::Rectangle<int> bounds) const;

    juce::Image image;
    int numFrames;
    bool horizontal;
    int frameWidth;
    int frameHeight;
};

} // namespace velmora
