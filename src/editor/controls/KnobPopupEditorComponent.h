#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

class FilmStripKnob;

/** The small field in which a knob's value is typed (digits and a dot). */
class KnobPopupEditorComponent : public juce::TextEditor
{
public:
    static constexpr int maxCharacters = 10;

    KnobPopupEditorComponent (juce::Component* ownerWindow, FilmStripKnob& ownerKnob, juce::Font font);

    juce::Component* const ownerWindow;
    FilmStripKnob& ownerKnob;
    const juce::Font font;
};

} // namespace velmora
