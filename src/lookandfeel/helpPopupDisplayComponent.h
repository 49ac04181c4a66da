#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The hover help bubble of a button or icon: one line of text in the
    owner's tooltip text colour, on the bubble drawing of the look-and-feel. */
class helpPopupDisplayComponent : public juce::BubbleComponent,
                                  public juce::Timer
{
public:
    helpPopupDisplayComponent (juce::Component& owner, juce::Font font);

    void setText (const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }
    const juce::Font& getFont() const noexcept { return font; }

    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics& g, int width, int height) override;
    void timerCallback() override {}

private:
    juce::Component& owner;
    juce::Font font;
    juce::String text;
};

} // namespace velmora
