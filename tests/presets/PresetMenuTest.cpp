#include "presets/PresetTestSupport.h"

#include <filesystem>

using testing_support::PresetFixture;
using velmora::QX_PresetMenu;

namespace
{
/** The popup as text: items "name#id", ticked ones "name#id+", sub-menus
    "name{...}", separators "|", all separated by spaces. */
juce::String describe (const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            parts.add ("|");
        else if (item.subMenu != nullptr)
            parts.add (item.text + "{" + describe (*item.subMenu) + "}" + (item.isEnabled ? "" : "(disabled)"));
        else
            parts.add (item.text + "#" + juce::String (item.itemID) + (item.isTicked ? "+" : "") + (item.isEnabled ? "" : "(disabled)"));
    }
    return parts.joinIntoString (" ");
}

class PresetMenu : public PresetFixture
{
protected:
    /** amber, Blues/Slow, Clean.VLP, Clean.xml, Crunch, Empty/, Lead 10, Lead 2. */
    void writeTree()
    {
        writePreset ("Lead 10.vlp", 0.1f);
        writePreset ("Crunch.vlp", 0.2f);
        writePreset ("amber.vlp", 0.3f);
        writePreset ("Lead 2.vlp", 0.4f);
        writePreset ("Blues/Slow.vlp", 0.5f);
        writePreset ("Clean.VLP", 0.6f);
        writePreset ("Clean.xml", 0.7f);
        ASSERT_TRUE (presets().getChildFile ("Empty").createDirectory().wasOk());
    }
};
} // namespace

TEST_F (PresetMenu, ListsTheTreeInNaturalOrderIgnoringCaseWithFoldersAmongFiles)
{
    writeTree();
    library.rescanPresets();

    EXPECT_EQ (menu.rootFolder, presets().getFullPathName());
    EXPECT_EQ (menu.presetNames.joinIntoString (","), "amber,Slow,Clean,Crunch,Lead 2,Lead 10");
    ASSERT_EQ (menu.presetPaths.size(), 6);
    EXPECT_EQ (menu.presetPaths[1], presets().getChildFile ("Blues/Slow.vlp").getFullPathName());
    EXPECT_EQ (menu.presetPaths[2], presets().getChildFile ("Clean.VLP").getFullPathName());

    // Result ids are list positions + 1 across sub-menus; the empty folder is still a sub-menu.
    EXPECT_EQ (describe (menu.buildPopupMenu()),
               "amber#1+ Blues{Slow#2} Clean#3 Crunch#4 Empty{} Lead 2#5 Lead 10#6 | Open presets folder#-1 Restore factory presets#-2");
}

TEST_F (PresetMenu, TheTickFollowsTheSelectedPositionIntoSubMenus)
{
    writeTree();
    library.rescanPresets();

    menu.currentIndex = 1;
    EXPECT_EQ (describe (menu.buildPopupMenu()),
               "amber#1 Blues{Slow#2+} Clean#3 Crunch#4 Empty{} Lead 2#5 Lead 10#6 | Open presets folder#-1 Restore factory presets#-2");

    menu.currentIndex = 6; // past the end: nothing ticked
    EXPECT_FALSE (describe (menu.buildPopupMenu()).contains ("+"));
}

TEST_F (PresetMenu, AnEmptyOrMissingPresetsFolderOffersOnlyTheFolderAndReadsDefault)
{
    for (const bool exists : { true, false })
    {
        SCOPED_TRACE (exists ? "empty" : "missing");
        presets().deleteRecursively();
        if (exists)
        {
            ASSERT_TRUE (presets().createDirectory().wasOk());
        }

        library.rescanPresets();
        library.syncPresetMenu();
        deliverMessages();

        EXPECT_EQ (describe (menu.buildPopupMenu()), "| Open presets folder#-1 Restore factory presets#-2");
        EXPECT_EQ (menu.getText(), "");
        EXPECT_EQ (menu.getTextWhenNothingSelected(), "Default");
    }
}

TEST_F (PresetMenu, EachOpeningReadsTheDiskWhileTheListsKeepTheirLengthUntilARescan)
{
    writePreset ("A.vlp", 0.1f);
    writePreset ("C.vlp", 0.3f);
    library.rescanPresets();

    // Added while the menu lives: listed at the next opening, selectable, and reachable by next/previous.
    writePreset ("B.vlp", 0.2f);
    EXPECT_EQ (describe (menu.buildPopupMenu()), "A#1+ B#2 C#3 | Open presets folder#-1 Restore factory presets#-2");
    menu.handlePopupResult (3);
    deliverMessages();
    EXPECT_EQ (menu.getText(), "C");
    EXPECT_FLOAT_EQ (sustain(), 0.3f);
    menu.selectPreviousPreset();
    EXPECT_EQ (menu.getText(), "B");

    // Removed outside the plug-in: gone from the popup, but the old last entry stays in the lists.
    ASSERT_TRUE (presets().getChildFile ("B.vlp").deleteFile());
    EXPECT_EQ (describe (menu.buildPopupMenu()), "A#1 C#2+ | Open presets folder#-1 Restore factory presets#-2"); // position 1 is selected
    EXPECT_EQ (menu.presetNames.joinIntoString (","), "A,C,C");

    library.rescanPresets();
    EXPECT_EQ (menu.presetNames.joinIntoString (","), "A,C");
}

TEST_F (PresetMenu, ChoosingAnEntryLoadsItOnceAndOpenPresetsFolderOnlyRevealsTheFolder)
{
    writePreset ("A.vlp", 0.1f);
    writePreset ("B.vlp", 0.2f);
    library.rescanPresets();
    library.syncPresetMenu(); // finds no "00 - INIT": nothing is selected
    deliverMessages();
    ASSERT_EQ (menu.getText(), "");
    ASSERT_EQ (menu.currentIndex, -1);

    menu.handlePopupResult (1);
    deliverMessages();
    EXPECT_EQ (menu.currentIndex, 0);
    EXPECT_FLOAT_EQ (sustain(), 0.1f);
    EXPECT_EQ ((float) processor.session().currentPresetIndex(), 0.0f);
    EXPECT_EQ (processor.session().currentPresetName(), "A");

    // The loaded preset chosen again: same text, no notification, no reload.
    processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.9f);
    const auto before = notifications;
    menu.handlePopupResult (1);
    deliverMessages();
    EXPECT_EQ (notifications, before);
    EXPECT_FLOAT_EQ (sustain(), 0.9f);

    // Dismissing the popup and "Open presets folder" change neither selection nor text.
    menu.handlePopupResult (0);
    menu.handlePopupResult (QX_PresetMenu::openFolderResult);
    deliverMessages();
    EXPECT_EQ (menu.currentIndex, 0);
    EXPECT_EQ (menu.getText(), "A");
    ASSERT_EQ (dialogs.revealed.size(), 1u);
    EXPECT_EQ (dialogs.revealed[0], presets());
}

// A link into the tree would list it again (and a link up, to a folder
// holding the tree, the whole tree once more): such links are not listed.
TEST_F (PresetMenu, AFolderLinkedBackIntoTheTreeIsNotListed)
{
    writePreset ("A.vlp", 0.1f);
    writePreset ("Sub/B.vlp", 0.2f);
    std::error_code error;
    std::filesystem::create_directory_symlink (presets().getFullPathName().toStdString(),
                                               presets().getChildFile ("Sub/Loop").getFullPathName().toStdString(), error);
    STOMPKIN_REQUIRE_LINK (! error) << error.message();

    library.rescanPresets();
    EXPECT_EQ (menu.presetNames.joinIntoString (","), "A,B");
    EXPECT_EQ (describe (menu.buildPopupMenu()), "A#1+ Sub{B#2} | Open presets folder#-1 Restore factory presets#-2");
}

TEST_F (PresetMenu, PreviousAndNextWrapAroundAndAnEmptyListOnlyAllowsNext)
{
    struct Case { int presets; int start; bool next; int expectedIndex; const char* expectedText; };
    const Case cases[] = {
        { 3, 0, false, 2, "P2" }, // previous from the first: the last
        { 3, 2, true, 0, "P0" },  // next from the last: the first
        { 3, 1, false, 0, "P0" },
        { 3, 1, true, 2, "P2" },
        { 3, 5, false, 0, "P0" }, // past the end: previous starts over
        { 3, 3, false, 2, "P2" },
        { 3, 5, true, 0, "P0" },
        { 0, 0, false, 0, "-" },  // nothing to select: previous changes nothing
        { 0, -1, false, -1, "-" },
        { 0, 0, true, 0, "" },    // next selects position 0 with an empty text
        { 0, 4, false, 0, "" },   // past the end: position 0, whatever the list holds
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.presets) + " presets, from " + juce::String (c.start) + (c.next ? " next" : " previous"));
        presets().deleteRecursively();
        for (int i = 0; i < c.presets; ++i)
            writePreset ("P" + juce::String (i) + ".vlp", 0.1f * (float) i);
        library.rescanPresets();

        menu.setText ("-", juce::dontSendNotification);
        menu.currentIndex = c.start;
        if (c.next)
            library.selectNextPreset();
        else
            library.selectPreviousPreset();

        EXPECT_EQ (menu.currentIndex, c.expectedIndex);
        EXPECT_EQ (menu.getText(), c.expectedText);
    }
}

TEST_F (PresetMenu, TheModifiedMarkFollowsTheFlagOnTheSelectedName)
{
    writePreset ("Fuzz.vlp", 0.1f);
    library.rescanPresets();

    library.markPresetModified (true);
    EXPECT_EQ (menu.getText(), "Fuzz*");
    EXPECT_TRUE (menu.showsModified);
    library.markPresetModified (false);
    EXPECT_EQ (menu.getText(), "Fuzz");

    menu.currentIndex = 4;
    library.markPresetModified (true);
    EXPECT_EQ (menu.getText(), "*");
}
