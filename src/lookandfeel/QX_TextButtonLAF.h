#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The text button's private look: a flat square fill that reacts to focus,
    hover and press, text in one stored font, and the arrow-less bubble. */
class QX_TextButtonLAF : public juce::LookAndFeel_V4
{
public:
    QX_TextButtonLAF();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background, bool isOver,
                               bool isDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isOver, bool isDown) override;
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    juce::Font font;
};

} // namespace velmora
