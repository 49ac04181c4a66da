#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** How a question or note over the editor is drawn: JUCE's own box, with its
    icon kept whole inside the frame instead of cut by the frame's corner
    and laid over the text. */
class EditorAlertLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;

    static juce::Font messageFont();
    juce::Font getAlertWindowMessageFont() override { return messageFont(); }
    juce::Font getAlertWindowTitleFont() override;
};

} // namespace velmora
