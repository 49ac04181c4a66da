#include "editor/controls/KnobPopupEditorComponent.h"

namespace velmora
{

KnobPopupEditorComponent::KnobPopupEditorComponent (juce::Component* window, FilmStripKnob& knob, juce::Font fontToUse)
    : ownerWindow (window), ownerKnob (knob), font (std::move (fontToUse))
{
    setFont (font);
    setInputRestrictions (maxCharacters, "0123456789.");
    setJustification (juce::Justification::centred);
    setAlwaysOnTop (true);
}

} // namespace velmora
