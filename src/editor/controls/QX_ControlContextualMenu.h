#pragma once

#include "editor/controls/ParameterLocks.h"
#include "shell/QX_FloatParameterBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The right-click menu of a parameter-bound control, the same for every
    control: lock the parameter against presets, states and randomise, or
    release every lock. It reads and sets the locks where they are kept, so
    what it ticks is what protects the parameter. An invisible, zero-sized
    child of its control. */
class QX_ControlContextualMenu : public juce::Component
{
public:
    enum ItemIds
    {
        lockItem = 1,
        unlockAllItem = 2
    };

    QX_ControlContextualMenu (QX_FloatParameterBase* parameterToUse, ParameterLocks* locksToUse);

    /** Opens the menu inside the editor, next to the owning control; returns at once. */
    void showMenu();

    /** The menu as it is shown, for the current lock state. */
    juce::PopupMenu buildMenu() const;

    void menuResult (int itemId);

    bool isLocked() const;

    QX_FloatParameterBase* const parameter;
    const int parameterIndex;

private:
    ParameterLocks* const locks;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QX_ControlContextualMenu)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_ControlContextualMenu)
};

} // namespace velmora
