#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

class FilmStripKnob;

/** The bubble that shows a knob's value while the pointer is over it. */
class KnobPopupDisplayComponent : public juce::BubbleComponent,
                                  public juce::Timer
{
public:
    KnobPopupDisplayComponent (FilmStripKnob& owner, juce::Font font);

    /** Takes the knob's current value text and points at the knob. */
    void refresh();

    const juce::String& getText() const noexcept { return text; }

    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics& g, int width, int height) override;
    void timerCallback() override {}

private:
    FilmStripKnob& owner;
    juce::Font font;
    juce::String text;
};

} // namespace velmora
