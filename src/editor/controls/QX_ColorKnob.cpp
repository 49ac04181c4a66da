#include "editor/controls/QX_ColorKnob.h"

#include "editor/controls/KnobKeys.h"

namespace velmora
{

QX_ColorKnob::QX_ColorKnob (juce::Colour background, juce::Colour fill, QX_FloatParameterBase* parameterToShow,
                            ParameterLocks* locks)
    : laf (background, fill),
      parameter (parameterToShow),
      parameterIndex (parameterToShow != nullptr ? parameterToShow->getParameterIndex() : -1),
      contextMenu (parameterToShow, locks)
{
    addAndMakeVisible (contextMenu);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setLookAndFeel (&laf);
    setWantsKeyboardFocus (true);
    if (parameter != nullptr)
        setTitle (parameter->getName (64));
}

QX_ColorKnob::~QX_ColorKnob()
{
    stopTimer();
    setLookAndFeel (nullptr);
}

void QX_ColorKnob::setUpValueEntry (juce::Component* host, juce::Font font, juce::LookAndFeel& look)
{
    valueEntry.setUp (host, font, look);
}

void QX_ColorKnob::showValueForAWhile()
{
    setValueDisplay (true);
    startTimer (valueDisplayMs);
}

void QX_ColorKnob::mouseEnter (const juce::MouseEvent& e)
{
    if (! hovering)
    {
        hovering = true;
        startTimer (valueDisplayMs);
    }
    juce::Slider::mouseEnter (e);
}

void QX_ColorKnob::mouseExit (const juce::MouseEvent& e)
{
    if (hovering)
    {
        hovering = false;
        setValueDisplay (false);
    }
    juce::Slider::mouseExit (e);
}

void QX_ColorKnob::setValueDisplay (bool show)
{
    if (valueDisplay == show)
        return;
    valueDisplay = show;
    if (onValueDisplayChanged)
        onValueDisplayChanged();
}

bool QX_ColorKnob::isHeldDown() const
{
    for (const auto& source : juce::Desktop::getInstance().getMouseSources())
        if (source.getComponentUnderMouse() == this && source.isDragging())
            return true;
    return false;
}

void QX_ColorKnob::timerCallback()
{
    if (valueDisplay && ! isHeldDown())
    {
        setValueDisplay (false);
        stopTimer();
    }
    else if (hovering)
    {
        setValueDisplay (true);
        stopTimer();
    }
}

void QX_ColorKnob::mouseDown (const juce::MouseEvent& e)
{
    // Only the right button opens this knob's menu; a ctrl-click turns it like any click.
    if (juce::ModifierKeys::getCurrentModifiers().isRightButtonDown() && menuEnabled)
        return contextMenu.showMenu();

    drag.begin (e.position);
    dragging = e.mods.isLeftButtonDown();
    juce::Slider::mouseDown (e);
}

void QX_ColorKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || ! isEnabled() || ! KnobDrag::handles (e.mods))
        return juce::Slider::mouseDrag (e);

    const auto proportion = drag.follow (valueToProportionOfLength (getValue()), e.position, e.mods.isShiftDown());
    setValue (proportionOfLengthToValue (proportion), juce::sendNotificationSync);
}

void QX_ColorKnob::mouseUp (const juce::MouseEvent& e)
{
    dragging = false;
    juce::Slider::mouseUp (e);
}

void QX_ColorKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isShiftDown())
        valueEntry.open();
    else if (isEnabled())
        juce::Slider::mouseDoubleClick (e);
}

bool QX_ColorKnob::keyPressed (const juce::KeyPress& key)
{
    return KnobKeys::apply (*this, key) || juce::Component::keyPressed (key);
}

juce::String QX_ColorKnob::getTextFromValue (double value)
{
    // What a screen reader says: the parameter's own text, with its unit.
    return parameter != nullptr ? parameter->getText ((float) value, 2) : juce::Slider::getTextFromValue (value);
}

} // namespace velmora
