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
}

} // namespace velmora
