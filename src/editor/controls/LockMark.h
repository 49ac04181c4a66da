#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** The padlock drawn beside a locked control: cream on a dark halo, so it
    shows on the pedal and on the background alike. Its size is given in
    the window's design pixels, but it never shows smaller than a few
    screen pixels, however small the editor is drawn. */
struct LockMark
{
    static constexpr float minimumScreenHeight = 10.0f;

    /** Draws the padlock centred on `centre`, `height` tall. */
    static void draw (juce::Graphics& g, juce::Point<float> centre, float height);

    /** The padlock's outline, centred on `centre`, `height` tall. */
    static juce::Path shape (juce::Point<float> centre, float height);
};

} // namespace velmora
