#pragma once

#include "presets/FactoryPresetBank.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace velmora
{

/** Puts the factory bank on disk on the first start: when the presets folder
    has no "Factory" sub-folder, the bank is written into a hidden staging
    folder next to it and that folder is then renamed to "Factory" in one
    step. A user's "Factory" folder, edited or emptied, is never touched; a
    start that fails half way (a read-only or full disk) leaves no partial
    bank behind, so the next start tries again from scratch. On request
    (the preset menu's "Restore factory presets") the missing files are
    written back one by one. */
class FactoryPresetInstaller
{
public:
    static constexpr const char* folderName = "Factory";
    /** The staging folder is this followed by hex digits. */
    static constexpr const char* stagingPrefix = ".Factory-";

    /** Returns true when the bank was written by this call. */
    static bool installIfMissing (const juce::String& presetsFolder,
                                  const std::vector<FactoryPresetFile>& bank = FactoryPresetBank::files());

    struct Restored
    {
        juce::StringArray names; // of the presets written back
        bool complete = true;    // false when some could not be written
    };

    /** Writes back the factory files missing from the "Factory" folder (the
        whole bank, as on the first start, when the folder itself is gone).
        Files that are there, the user's changes to factory presets and the
        user's own files, stay as they are. */
    static Restored restoreMissing (const juce::String& presetsFolder,
                                    const std::vector<FactoryPresetFile>& bank = FactoryPresetBank::files());

    /** Whether `file` is one of the bank's files in the "Factory" folder:
        one that restoreMissing brings back once it is deleted. */
    static bool isFactoryPreset (const juce::File& presetsFolder, const juce::File& file,
                                 const std::vector<FactoryPresetFile>& bank = FactoryPresetBank::files());

    /** Deletes staging folders older than `minimumAge` that starts killed
        half way left in the presets folder. Returns how many went. */
    static int removeStaleStaging (const juce::String& presetsFolder,
                                   juce::RelativeTime minimumAge = juce::RelativeTime::minutes (1));

private:
    static bool writeBank (const juce::File& folder, const std::vector<FactoryPresetFile>& bank);
    static bool renameFolder (const juce::File& from, const juce::File& to);
};

} // namespace velmora
