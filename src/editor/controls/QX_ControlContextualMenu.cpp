/*
 * Builds and answers the lock menu of one parameter control. showMenu builds a fresh menu through
 * buildMenu, opens it asynchronously near the control, and hands the chosen item id to menuResult,
 * which toggles or clears locks in the shared ParameterLocks. Ticks and enabled states are read
 * from the locks each time the menu is built, so a lock changed elsewhere shows the next time it
 * opens.
 */
#include "editor/controls/QX_ControlContextualMenu.h"

namespace velmora
{

QX_ControlContextualMenu::QX_ControlContextualMenu (QX_FloatParameterBase* parameterToUse, ParameterLocks* locksToUse)
    : juce::Component ("contextMenu"),
      parameter (parameterToUse),
      parameterIndex (parameterToUse != nullptr ? parameterToUse->getParameterIndex() : -1),
      locks (locksToUse)
{
    // The click reaches the control it sits in; the menu opens only when showMenu is called.
    setInterceptsMouseClicks (false, false);
}

bool QX_ControlContextualMenu::isLocked() const
{
    // Without a locks store nothing counts as locked.
    return locks != nullptr && locks->isLocked (parameterIndex);
}

juce::PopupMenu QX_ControlContextualMenu::buildMenu() const
{
    juce::PopupMenu menu;
    // Drawn with this component's look and feel, so the menu matches the control.
    menu.setLookAndFeel (&getLookAndFeel());
    const auto name = parameter != nullptr ? parameter->getName (255) : juce::String();
    menu.addSectionHeader ("Parameter: " + name);
    menu.addSeparator();
    // Both items are greyed out without a locks store; the lock item carries a tick while the
    // parameter is locked.
    menu.addItem (lockItem, "Lock parameter", locks != nullptr, isLocked());
    menu.addItem (unlockAllItem, "Unlock All", locks != nullptr, false);
    return menu;
}

void QX_ControlContextualMenu::showMenu()
{
    // Inside the layer that holds the control, so the menu takes the
    // editor's scale and stays within its window.
    auto* control = getParentComponent();
    // The grandparent where there is one, else the control itself.
    auto* layer = control != nullptr && control->getParentComponent() != nullptr ? control->getParentComponent() : control;
    auto options = juce::PopupMenu::Options().withParentComponent (layer).withTargetComponent (control);
    // The weak reference turns the callback into a no-op if this component is deleted while the
    // menu is open; a dismissed menu passes 0, which matches no item.
    buildMenu().showMenuAsync (options, [safeThis = juce::WeakReference<QX_ControlContextualMenu> (this)] (int result)
                               {
                                   if (safeThis != nullptr)
                                       safeThis->menuResult (result);
                               });
}

void QX_ControlContextualMenu::menuResult (int itemId)
{
    if (locks == nullptr)
        return;

    // A toggle: choosing the ticked item unlocks the parameter.
    if (itemId == lockItem)
        locks->setLocked (parameterIndex, ! isLocked());
    else if (itemId == unlockAllItem)
        locks->unlockAll();
}

} // namespace velmora
