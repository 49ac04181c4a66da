#include "editor/controls/KnobPopupEditorComponent.h"

namespace velmora
{

KnobPopupEditorComponent::KnobPopupEditorComponent (juce::Component* window, juce::Slider& knob, juce::Font fontToUse)
    : ownerWindow (window), ownerKnob (knob), font (std::move (fontToUse))
{
    setFont (font);
    // A sign, an exponent and the unit are part of what a user may type.
    setInputRestrictions (maxCharacters);
    setJustification (juce::Justification::centred);
    setAlwaysOnTop (true);
}

} // namespace velmora
