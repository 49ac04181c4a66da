#include "editor/controls/QX_ImageButton.h"

namespace velmora
{

QX_ImageButton::QX_ImageButton (const juce::String& buttonName, QX_FloatParameterBase* parameterToUse)
    : juce::ImageButton (buttonName),
      parameter (parameterToUse),
      parameterIndex (parameterToUse != nullptr ? parameterToUse->getParameterIndex() : -1)
{
    if (parameter != nullptr)
    {
        contextMenu = std::make_unique<QX_ControlContextualMenu> (parameter);
        addAndMakeVisible (*contextMenu);
    }
    addKeyListener (this);
    setWantsKeyboardFocus (true);
    if (parameter != nullptr)
        setTitle (parameter->getName (64));
}

bool QX_ImageButton::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::spaceKey || key == juce::KeyPress::returnKey)
    {
        if (isEnabled())
            triggerClick();
        return true;
    }
    return juce::ImageButton::keyPressed (key);
}

} // namespace velmora
