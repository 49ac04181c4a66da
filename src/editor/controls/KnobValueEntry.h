#pragma once

#include "editor/controls/KnobPopupEditorComponent.h"
#include "shell/QX_FloatParameterBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The field above a knob in which its value is typed, the same for every
    knob. It opens with the value's text selected, so typing replaces it; on
    Return a number, with or without its unit, sets the knob as one gesture,
    limited to the parameter's range. Text that names no value, or the value
    the knob already has, changes nothing. Escape or a click elsewhere closes
    it. The field lives in a host window, above everything the knob is in. */
class KnobValueEntry
{
public:
    static constexpr float fieldHeightFactor = 1.6f; // of the font height
    static constexpr int fieldPadding = 28;          // beside the text (the field's frame and indents), in the host's pixels

    KnobValueEntry (juce::Slider& knob, QX_FloatParameterBase* parameter);
    ~KnobValueEntry();

    /** Creates the field, hidden, inside `host` (on the desktop when there is none). */
    void setUp (juce::Component* host, juce::Font font, juce::LookAndFeel& look);

    void open();
    void close();
    bool isOpen() const { return field != nullptr && field->isVisible(); }
    KnobPopupEditorComponent* getField() const noexcept { return field.get(); }

private:
    void apply();

    juce::Slider& knob;
    QX_FloatParameterBase* const parameter;
    juce::Component* host = nullptr;
    std::unique_ptr<KnobPopupEditorComponent> field;

    JUCE_DECLARE_NON_COPYABLE (KnobValueEntry)
};

} // namespace velmora
