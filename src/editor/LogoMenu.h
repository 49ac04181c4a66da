#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The entries of the logo menu: the maker's pages, About, Settings and the
    three editor sizes, by combo box item id. */
struct LogoMenu
{
    enum Ids
    {
        website = 1,
        manual = 2,
        about = 4,
        settings = 5,
        youTube = 100,
        facebookPage = 101,
        facebookGroup = 102,
        userArea = 103,
        sizeSmall = 203,
        sizeDefault = 204,
        sizeBig = 205
    };

    /** Fills the (empty) combo box with the entries and sub-menus. */
    static void fill (juce::ComboBox& box);

    /** The fixed web address an entry opens, or an empty string. */
    static juce::String addressFor (int id);

    /** The editor size an entry chooses, or an empty rectangle. */
    static juce::Rectangle<int> sizeFor (int id);
};

} // namespace velmora
