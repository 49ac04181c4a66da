#pragma once

#include "editor/controls/FilmStrip.h"
#include "editor/controls/KnobDrag.h"
#include "editor/controls/KnobPopupDisplayComponent.h"
#include "editor/controls/KnobValueEntry.h"
#include "editor/controls/QX_ControlContextualMenu.h"
#include "shell/QX_FloatParameterBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A pedal knob drawn from a film strip. While the pointer is over it or
    turning it, a bubble shows the value; shift-double-click opens a field to
    type a value; double-click or alt-click resets it; right-click or
    ctrl-click opens the parameter's lock menu. Shift-drag turns it finely;
    with the keyboard focus, the knob keys turn it (the bubble shows the
    value for a second). Screen readers hear the parameter's name and text. */
class FilmStripKnob : public juce::Slider,
                      public juce::KeyListener,
                      public juce::Timer
{
public:
    static constexpr int bubbleRefreshMs = 100;
    static constexpr int bubbleLingerMs = 300;
    static constexpr int keyBubbleTicks = 10; // how long the bubble stays after a key, in refreshes

    FilmStripKnob (FilmStrip strip, QX_FloatParameterBase* parameterToShow, ParameterLocks* locks = nullptr);
    ~FilmStripKnob() override;

    /** Creates the value bubble and the value field inside the given window
        (on the desktop when there is none). Called once, after construction. */
    void setupPopups (juce::Component* host);

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void lookAndFeelChanged() override;
    juce::String getTextFromValue (double value) override;
    double getValueFromText (const juce::String& text) override;
    void timerCallback() override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }
    bool keyPressed (const juce::KeyPress& key) override;

    int currentFrame() { return filmStrip.frameFor (valueToProportionOfLength (getValue())); }
    KnobPopupDisplayComponent* getValuePopup() const noexcept { return valuePopup.get(); }
    KnobPopupEditorComponent* getValueEditor() const noexcept { return valueEntry.getField(); }

    FilmStrip filmStrip;
    /** Where the knob itself is drawn in its frame (the frame when empty):
        the value bubble points at it. */
    juce::Rectangle<int> knobArea;
    QX_FloatParameterBase* const parameter;
    const int parameterIndex;
    QX_ControlContextualMenu contextMenu;
    bool menuEnabled = false;
    bool hovering = false;

private:
    bool bubbleMayFollow() const;
    void showBubble();
    void hideBubble();

    KnobDrag drag;
    bool dragging = false;
    bool menuClick = false;
    int keyBubbleTicksLeft = 0;
    std::unique_ptr<KnobPopupDisplayComponent> valuePopup;
    KnobValueEntry valueEntry { *this, parameter };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripKnob)
};

} // namespace velmora
