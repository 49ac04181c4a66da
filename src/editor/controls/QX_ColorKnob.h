#pragma once

#include "editor/controls/KnobDrag.h"
#include "editor/controls/KnobValueEntry.h"
#include "editor/controls/QX_ControlContextualMenu.h"
#include "editor/controls/QX_ColorKnobLAF.h"
#include "shell/QX_FloatParameterBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The small secondary knob: a disc that fills with the value. It tells its
    caption when to show the value instead of the name (valueDisplay); the
    right button opens the lock menu every parameter control has. Shift-drag turns it finely, with the
    keyboard focus the knob keys turn it, shift-double-click opens a field to
    type its value, and double-click or alt-click resets it. */
class QX_ColorKnob : public juce::Slider,
                     public juce::Timer
{
public:
    using QX_ColorKnobLAF = velmora::QX_ColorKnobLAF;

    static constexpr int valueDisplayMs = 300;

    QX_ColorKnob (juce::Colour background, juce::Colour fill, QX_FloatParameterBase* parameterToShow,
                  ParameterLocks* locks = nullptr);
    ~QX_ColorKnob() override;

    /** Creates the value field inside the given window. Called once, after construction. */
    void setUpValueEntry (juce::Component* host, juce::Font font, juce::LookAndFeel& look);
    KnobPopupEditorComponent* getValueEditor() const noexcept { return valueEntry.getField(); }

    /** Called whenever the value changes or a drag starts: show the value now and for a moment after. */
    void showValueForAWhile();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    juce::String getTextFromValue (double value) override;
    void timerCallback() override;

    QX_ColorKnobLAF laf;
    QX_FloatParameterBase* const parameter;
    const int parameterIndex;
    bool valueDisplay = false;
    /** Called when valueDisplay changes, so the caption can follow. */
    std::function<void()> onValueDisplayChanged;
    bool hovering = false;
    bool menuEnabled = true;
    QX_ControlContextualMenu contextMenu;

private:
    bool isHeldDown() const;
    void setValueDisplay (bool show);

    KnobDrag drag;
    bool dragging = false;
    KnobValueEntry valueEntry { *this, parameter };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_ColorKnob)
};

} // namespace velmora
