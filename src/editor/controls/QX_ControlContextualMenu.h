#pragma once

#include "shell/QX_FloatParameterBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The right-click menu of a parameter-bound control: lock the parameter
    against presets, states and randomise, or ask for every lock to be
    released. An invisible, zero-sized child of its control. */
class QX_ControlContextualMenu : public juce::Component
{
public:
    enum ItemIds
    {
        lockItem = 1,
        unlockAllItem = 2
    };

    explicit QX_ControlContextualMenu (QX_FloatParameterBase* parameterToUse);

    /** Opens the menu inside the editor, next to the owning control; returns at once. */
    void showMenu();

    /** The menu as it is shown, for the current lock state. */
    juce::PopupMenu buildMenu() const;

    void menuResult (int itemId);

    QX_FloatParameterBase* const parameter;
    bool unlockAllRequested = false;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (QX_ControlContextualMenu)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_ControlContextualMenu)
};

} // namespace velmora
