#include "editor/LogoMenu.h"

#include "editor/EditorSize.h"

namespace velmora
{

void LogoMenu::fill (juce::ComboBox& box, juce::Rectangle<int> wanted, juce::Rectangle<int> largest)
{
    auto* menu = box.getRootMenu();
    menu->addItem (website, "Visit Velmora Website");
    menu->addItem (manual, "Open Online Manual");
    menu->addSeparator();

    juce::PopupMenu online;
    online.addItem (youTube, "Velmora YouTube");
    online.addItem (facebookPage, "Facebook Page");
    online.addItem (facebookGroup, "Facebook User Group");
    online.addItem (userArea, "Velmora User Area");
    menu->addSubMenu ("Velmora Online", online);
    menu->addSeparator();

    menu->addItem (about, "About");
    menu->addSeparator();
    menu->addItem (settings, "Settings");
    menu->addSeparator();

    juce::PopupMenu size;
    for (const auto id : { sizeSmall, sizeDefault, sizeBig })
        size.addItem (id, sizeLabel (id, largest), true, sizeFor (id) == wanted.withZeroOrigin());
    menu->addSubMenu ("Size", size);
}

juce::String LogoMenu::sizeLabel (int id, juce::Rectangle<int> largest)
{
    const auto name = id == sizeSmall ? "Small" : (id == sizeDefault ? "Default" : "Big");
    const auto size = sizeFor (id);
    const auto gets = EditorSize::fitted (size, largest);
    if (gets == size)
        return name;
    return juce::String (name) + " (" + juce::String (gets.getWidth()) + juce::String::fromUTF8 (" \xc3\x97 ")
           + juce::String (gets.getHeight()) + " on this screen)";
}

juce::String LogoMenu::addressFor (int id)
{
    switch (id)
    {
        case website:       return "https://velmora.example/";
        case manual:        return "https://velmora.example/manuals/Velmora_Stompkin_Manual.pdf";
        case youTube:       return "https://video.velmora.example/channel";
        case facebookPage:  return "https://social.velmora.example/velmora";
        case facebookGroup: return "https://social.velmora.example/groups/velmora-users";
        case userArea:      return "https://velmora.example/user-area/";
        default:            return {};
    }
}

juce::Rectangle<int> LogoMenu::sizeFor (int id)
{
    switch (id)
    {
        case sizeSmall:   return { EditorSize::minWidth, EditorSize::minHeight };
        case sizeDefault: return { EditorSize::defaultWidth, EditorSize::defaultHeight };
        case sizeBig:     return { EditorSize::maxWidth, EditorSize::maxHeight };
        default:          return {};
    }
}

} // namespace velmora
