#pragma once

#include "presets/PresetDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The preset bar's drop-down. It holds the preset list (every ".vlp" file
    below the presets folder, in the order of the folder tree) and shows the
    name at `currentIndex`, with a trailing "*" while the sound is modified.
    Its popup is built from the disk each time it opens, with one sub-menu per
    sub-folder, so presets added or removed outside the plug-in show up
    without a rescan.

    The shown text is always set with an asynchronous change notification;
    the owner routes that notification to PresetLibrary::loadSelectedPreset,
    which loads the preset at `currentIndex`. The combo box's own item list
    stays empty. */
class QX_PresetMenu : public juce::ComboBox
{
public:
    /** `dialogs` reveals the presets folder; it must outlive the menu. */
    explicit QX_PresetMenu (PresetDialogs& dialogs);
    ~QX_PresetMenu() override;

    static constexpr const char* presetExtension = ".vlp";
    static constexpr const char* openFolderText = "Open presets folder";
    static constexpr int openFolderResult = -1;
    static constexpr const char* restoreFactoryText = "Restore factory presets";
    static constexpr int restoreFactoryResult = -2;

    /** Called when "Restore factory presets" is chosen. */
    std::function<void()> onRestoreFactoryPresets;

    /** Empties the list and rebuilds it from `folder`, which becomes the
        folder the popup lists. */
    void rescanPresets (const juce::File& folder);

    /** Lists `folder` recursively into `menu` and, position by position, into
        the list, leaving out hidden entries (names starting with "."):
        sub-folders become sub-menus (also when empty), ".vlp" files
        in any letter case become items with result id = position + 1, the
        one at `currentIndex` ticked. Children are sorted by path in natural
        order ignoring case, folders among files. Positions continue from
        `nextItemId`. */
    void scanFolder (const juce::File& folder, juce::PopupMenu& menu);

    /** The popup as it would be shown now: the preset tree read from the
        disk, a separator, "Open presets folder" and "Restore factory
        presets". Rewrites the list entries it finds without shortening the
        list. */
    juce::PopupMenu buildPopupMenu();

    void showPopup() override;

    /** What a chosen popup entry does: a preset is selected (and loads
        through the change notification), "Open presets folder" reveals the
        folder, "Restore factory presets" calls onRestoreFactoryPresets,
        anything else does nothing. */
    void handlePopupResult (int result);

    /** Moves `currentIndex` back one position, wrapping to the last. */
    void selectPreviousPreset();
    /** Moves `currentIndex` on one position, wrapping to the first. */
    void selectNextPreset();

    /** The previous-button rule: the position before `current` in a list of
        `count`, wrapping; -1 when there is nothing to select. */
    static int previousPosition (int current, int count);
    /** The next-button rule, likewise. */
    static int nextPosition (int current, int count);

    /** Selects `position` and shows its name (empty when out of range). */
    void selectPosition (int position);

    /** Points at `position` and shows its name without a notification: the
        preset there is the one already loaded, nothing is to be loaded. */
    void showPosition (int position);

    /** Selects nothing and shows `name` (without a notification): a preset that is not in the list. */
    void showUnlisted (const juce::String& name);

    /** Shows the selected (or unlisted) name, followed by "*" when `modified`. */
    void markPresetModified (bool modified);

    /** The position of a preset file in the list, or -1 when it is not listed. */
    int positionOf (const juce::File& file) const;

    /** The entry at `position`; empty text when out of range. */
    juce::String nameAt (int position) const;
    juce::String pathAt (int position) const;

    /** The folder the popup lists, or File() when none is set. */
    juce::File rootFolderFile() const;

    int currentIndex = 0;
    juce::String rootFolder;
    int nextItemId = 0;
    juce::StringArray presetPaths;
    juce::StringArray presetNames;
    bool showsModified = false;
    juce::String shownName; // while nothing is selected
    int maximumColumns = 1;

private:
    void scanFolder (const juce::File& folder, juce::PopupMenu& menu, juce::StringArray& foldersBeingListed);
    bool leadsIntoTheTree (const juce::File& linkedFolder) const;
    void showText (const juce::String& text);

    PresetDialogs& dialogs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_PresetMenu)
};

} // namespace velmora
