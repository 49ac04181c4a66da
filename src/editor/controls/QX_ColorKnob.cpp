#include "editor/controls/QX_ColorKnob.h"

#include "editor/controls/KnobKeys.h"

namespace velmora
{

QX_ColorKnob::QX_ColorKnob (juce::Colour background, juce::Colour fill, QX_FloatParameterBase* parameterToShow)
    : laf (background, fill),
      parameter (parameterToShow),
      parameterIndex (parameterToShow != nullptr ? parameterToShow->getParameterIndex() : -1)
{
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

void QX_ColorKnob::showValueForAWhile()
{
    valueDisplay = true;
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
        valueDisplay = false;
    }
    juce::Slider::mouseExit (e);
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
        valueDisplay = false;
        stopTimer();
    }
    else if (hovering)
    {
        valueDisplay = true;
        stopTimer();
    }
}

void QX_ColorKnob::mouseDown (const juce::MouseEvent& e)
{
    // Only the right button opens this knob's menu; a ctrl-click turns it like any click.
    if (juce::ModifierKeys::getCurrentModifiers().isRightButtonDown() && menuEnabled)
        return showMenu();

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

bool QX_ColorKnob::keyPressed (const juce::KeyPress& key)
{
    return KnobKeys::apply (*this, key) || juce::Component::keyPressed (key);
}

juce::String QX_ColorKnob::getTextFromValue (double value)
{
    // What a screen reader says: the parameter's own text, with its unit.
    return parameter != nullptr ? parameter->getText ((float) value, 2) : juce::Slider::getTextFromValue (value);
}

juce::PopupMenu QX_ColorKnob::buildMenu()
{
    menuLocked = parameter != nullptr && parameter->locked;
    juce::PopupMenu menu;
    menu.setLookAndFeel (&laf);
    menu.addItem (lockItem, "Lock parameter", true, menuLocked);
    menu.addItem (unlockAllItem, "Unlock All", true, false);
    return menu;
}

void QX_ColorKnob::showMenu()
{
    buildMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                               [safeThis = juce::WeakReference<QX_ColorKnob> (this)] (int result)
                               {
                                   if (safeThis != nullptr)
                                       safeThis->menuResult (result);
                               });
}

void QX_ColorKnob::menuResult (int itemId)
{
    if (itemId == lockItem)
    {
        // The lock lives on the parameter, as for the pedal knobs, so the
        // processor's lock table protects it from presets, states and randomise.
        menuLocked = ! (parameter != nullptr ? parameter->locked : menuLocked);
        if (parameter != nullptr)
            parameter->locked = menuLocked;
    }
    else if (itemId == unlockAllItem)
    {
        menuUnlockAllRequested = true;
    }
}

} // namespace velmora
