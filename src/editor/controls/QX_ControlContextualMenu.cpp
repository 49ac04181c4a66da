#include "editor/controls/QX_ControlContextualMenu.h"

namespace velmora
{

QX_ControlContextualMenu::QX_ControlContextualMenu (QX_FloatParameterBase* parameterToUse)
    : juce::Component ("contextMenu"), parameter (parameterToUse)
{
    setInterceptsMouseClicks (false, false);
}

juce::PopupMenu QX_ControlContextualMenu::buildMenu() const
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());
    const auto name = parameter != nullptr ? parameter->getName (255) : juce::String();
    menu.addSectionHeader ("Parameter: " + name);
    menu.addSeparator();
    menu.addItem (lockItem, "Lock parameter", true, parameter != nullptr && parameter->locked);
    menu.addItem (unlockAllItem, "Unlock All", true, false);
    return menu;
}

void QX_ControlContextualMenu::showMenu()
{
    auto* control = getParentComponent();
    auto options = juce::PopupMenu::Options().withParentComponent (control).withTargetComponent (control);
    buildMenu().showMenuAsync (options, [safeThis = juce::WeakReference<QX_ControlContextualMenu> (this)] (int result)
                               {
                                   if (safeThis != nullptr)
                                       safeThis->menuResult (result);
                               });
}

void QX_ControlContextualMenu::menuResult (int itemId)
{
    if (itemId == lockItem && parameter != nullptr)
        parameter->locked = ! parameter->locked;
    else if (itemId == unlockAllItem)
        unlockAllRequested = true;
}

} // namespace velmora
