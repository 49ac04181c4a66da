#include "editor/LogoMenuBox.h"

#include "editor/LogoMenu.h"

namespace velmora
{

LogoMenuBox::LogoMenuBox (const juce::String& name) : juce::ComboBox (name)
{
    LogoMenu::fill (*this); // the entries, so a chosen id is the box's selection
}

void LogoMenuBox::setSizes (juce::Rectangle<int> wanted, juce::Rectangle<int> largest)
{
    wantedSize = wanted;
    largestSize = largest;
}

juce::PopupMenu LogoMenuBox::currentMenu() const
{
    juce::ComboBox scratch;
    LogoMenu::fill (scratch, wantedSize, largestSize);
    return *scratch.getRootMenu();
}

void LogoMenuBox::showPopup()
{
    auto menu = currentMenu();
    menu.setLookAndFeel (&getLookAndFeel());
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withMinimumWidth (getWidth())
                             .withMaximumNumColumns (1)
                             .withStandardItemHeight (getHeight() - 2);
    menu.showMenuAsync (options, [safeThis = juce::Component::SafePointer<LogoMenuBox> (this)] (int result)
    {
        auto* self = safeThis.getComponent();
        if (self == nullptr)
            return;
        self->hidePopup(); // the box opens its menu again only once it knows this one is closed
        if (result != 0)
            self->setSelectedId (result);
    });
}

bool LogoMenuBox::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey || key == juce::KeyPress::spaceKey || key == juce::KeyPress::downKey)
    {
        showPopup();
        return true;
    }
    return false;
}

} // namespace velmora
