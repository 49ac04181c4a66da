#pragma once

#include "shell/PresetSession.h"

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** The editor's size rules: limits, the fixed aspect ratio, and what a stored
    size that is no usable window becomes. */
struct EditorSize
{
    static constexpr int minWidth = 622, minHeight = 480;
    static constexpr int maxWidth = 1866, maxHeight = 1440;
    // A new instance remembers this size before any editor opens.
    static constexpr int defaultWidth = PresetSession::defaultEditorWidth, defaultHeight = PresetSession::defaultEditorHeight;
    static constexpr float aspectRatio = 1.2958333f; // 622 / 480 in single precision, not 1400 / 1080

    /** A size within the limits as it is; anything else (zero, negative, too
        small or too large) as the nearest allowed size with the fixed aspect. */
    static juce::Rectangle<int> usable (int width, int height);

    /** The largest size at the fixed aspect and within the limits that fits
        into a room of the given size; the minimum size when none does. */
    static juce::Rectangle<int> largestWithin (int roomWidth, int roomHeight);

    /** The wanted size when it fits within `largest`, else `largest`. */
    static juce::Rectangle<int> fitted (juce::Rectangle<int> wanted, juce::Rectangle<int> largest);
};

} // namespace velmora
