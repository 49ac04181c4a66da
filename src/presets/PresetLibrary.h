#pragma once

#include "presets/PresetDialogs.h"
#include "presets/QX_PresetMenu.h"
#include "shell/PresetSession.h"

#include <juce_core/juce_core.h>

#include <memory>

class StompkinAudioProcessor;

namespace velmora
{

/** The preset operations of the preset bar, between the processor (the
    parameters and the preset session: the loaded preset's file, name,
    position and modified mark) and the preset menu that holds the list.
    Everything runs on the message thread; questions to the user go through
    `dialogs`. The editor owns one next to its menu and routes the menu's
    change notification to loadSelectedPreset. */
class PresetLibrary
{
public:
    PresetLibrary (StompkinAudioProcessor& processor, QX_PresetMenu& menu, PresetDialogs& dialogs);
    ~PresetLibrary();

    static constexpr const char* initPresetName = "00 - INIT";
    static constexpr const char* userFolderName = "User";

    /** The settings' presets folder, or File() when it is not an absolute path. */
    juce::File presetsFolder() const;

    /** Creates the "User" folder below an absolute presets folder when it is
        missing, so the save dialog always opens in a folder that exists.
        Returns the folder, or File() when the presets folder is no usable path. */
    static juce::File ensureUserFolder (const juce::String& presetsFolder);

    /** Removes what writes killed half way left in the presets tree: stale
        temporary files in any of its folders, and the factory bank's stale
        staging folder. Links to folders are not followed. */
    static void removeLeftovers (const juce::String& presetsFolder);

    /** Rebuilds the menu's list from the presets folder. */
    void rescanPresets();

    /** Loads the preset at the menu's position unless it is the loaded
        preset's file. A file that is no readable preset is reported, changes
        nothing, and the bar shows the loaded preset again. Returns true when
        a preset file was applied. */
    bool loadSelectedPreset();

    void selectPreviousPreset();
    void selectNextPreset();

    /** Asks for a file (in "User" by default, named after the shown preset)
        and saves the current sound there as a preset, then selects it. A
        name typed without the extension gets ".vlp"; a chosen folder that
        has gone away meanwhile is created again. A failed write keeps
        any previous file, the modified mark and the preset name, and is
        reported to the user. */
    void savePresetAs();

    /** Asks, then deletes the selected preset file and selects the one
        before it. Does nothing when no preset is selected. A factory preset
        is asked about as one, with the way to bring it back. */
    void deleteCurrentPreset();

    /** Writes back the factory presets missing from the "Factory" folder,
        leaving every file that is there alone, lists them again and tells
        the user what came back. */
    void restoreFactoryPresets();

    /** Asks, then loads the selected preset file again and clears the
        modified mark. */
    void reloadCurrentPreset();

    /** Draws one number per parameter, in index order, and gives it to each
        unlocked randomizable parameter; then marks the preset modified. */
    void randomizeParameters (juce::Random& random);

    /** Shows or hides the modified mark. */
    void markPresetModified (bool modified);

    /** Points the menu at the processor's preset, found by its file (by
        name for states that know only the name), and shows the modified mark
        again; a preset that is not listed is shown by name with nothing
        selected. Returns the name looked for. */
    juce::String syncPresetMenu();

    /** Writes the current sound to `file` as a preset document (without the
        host-only attributes), replacing the file in one step. */
    bool writePresetFile (const juce::File& file);

    /** The same for any processor; the factory bank is made with it, so its
        files are exactly what a user's save writes. */
    static bool writePresetFile (StompkinAudioProcessor& source, const juce::File& file);

private:
    void saveTo (const juce::File& file);
    juce::File loadedPresetFile() const;
    void showLoadedPreset();
    PresetSession& session();

    StompkinAudioProcessor& processor;
    QX_PresetMenu& menu;
    PresetDialogs& dialogs;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLibrary)
};

} // namespace velmora
