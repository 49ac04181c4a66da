#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The small knob's own look: a disc in which a second disc grows with the
    value, and a rounded translucent menu with a dot for a tick. */
class QX_ColorKnobLAF : public juce::LookAndFeel_V2
{
public:
    QX_ColorKnobLAF (juce::Colour background, juce::Colour fill);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position, float startAngle,
                           float endAngle, juce::Slider&) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColourToUse) override;

    int style = 0;
};

} // namespace velmora
