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

    /** Fills the (empty) combo box with the entries and sub-menus. The size
        the editor was asked for is ticked; a size larger than `largest` is
        labelled with the size it would really get on this screen. */
    static void fill (juce::ComboBox& box, juce::Rectangle<int> wanted = {},
                      juce::Rectangle<int> largest = { 1866, 1440 });

    /** The label of a Size entry: its name, and the size it gets when it does not fit. */
    static juce::String sizeLabel (int id, juce::Rectangle<int> largest);

    /** The fixed web address an entry opens, or an empty string. */
    static juce::String addressFor (int id);

    /** The editor size an entry chooses, or an empty rectangle. */
    static juce::Rectangle<int> sizeFor (int id);
};

} // namespace velmora
