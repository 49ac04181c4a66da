#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The small field in which a knob's value is typed. It takes any short
    text; the knob's parameter decides what it means. */
class KnobPopupEditorComponent : public juce::TextEditor
{
public:
    static constexpr int maxCharacters = 16;

    KnobPopupEditorComponent (juce::Component* ownerWindow, juce::Slider& ownerKnob, juce::Font font);

    juce::Component* const ownerWindow;
    juce::Slider& ownerKnob;
    const juce::Font font;
};

} // namespace velmora
