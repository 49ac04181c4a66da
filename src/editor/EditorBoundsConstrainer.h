#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmora
{

/** The editor's size limits and fixed aspect, with a maximum that is asked
    for afresh at every step of a resize: how much room the screen has left
    depends on where the window is at that moment. */
class EditorBoundsConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    /** The largest size allowed now; without it, only the fixed limits apply. */
    std::function<juce::Rectangle<int>()> largestSize;

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;
};

} // namespace velmora
