#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** One entry of the "CUSTOM_SETTINGS" list, kept as it was read. */
struct CustomSetting
{
    juce::String name;
    double value = 0.0;
    int index = 0;
};

/** The per-product settings file "Stompkin.vls" and the maker's folder tree
    below the common documents folder: default folders, the folders that must
    exist, reading the file, and writing it. One object per processor. */
class QX_PluginSettings
{
public:
    QX_PluginSettings();

    /** Computes the default folders, creates the settings and MIDI-map
        folders, then reads the settings file, writing it when it is missing
        or older than this version. The file in the default settings folder
        names the settings folder; when that is another folder with a
        readable file, the values come from there. A file that cannot be used
        is left alone and the defaults stay in force. */
    void loadSettings();

    /** Writes the whole file from the fields into the effective settings
        folder, replacing the old file in one step; when that is not the
        default folder, the default folder's file gets the same document, so
        the next load finds the chosen folder. Failures leave the old file
        and the fields as they were. Returns whether the file in the
        effective folder was written. */
    bool saveSettings();

    /** "VELPLG_<plug-in code>_Plugin_Settings". */
    static juce::String rootTag();
    /** The root tag written by earlier versions: "<plug-in code>_Plugin_Settings". */
    static juce::String legacyRootTag();

    /** The file loadSettings reads (always in the default settings folder). */
    juce::File settingsFileToLoad() const;
    /** The file saveSettings writes (in the effective settings folder). */
    juce::File settingsFileToSave() const;

    juce::String defaultSettingsFolder;
    juce::String defaultPresetsFolder;
    juce::String defaultSamplesFolder;
    juce::String settingsFolder;
    juce::String presetsFolder;
    juce::String samplesFolder;
    juce::String defaultIrFilesFolder;
    juce::String irFilesFolder;
    juce::String defaultMidiMapsFolder;
    juce::String midiMapsFolder;

    juce::int32 currentSettingsVersion = 3;
    juce::int32 loadedSettingsVersion = 0;
    juce::int32 savedWidth = 960;
    juce::int32 savedHeight = 540;

    juce::String settingsFileName;

    bool newsfeedDisabled = false;
    bool guiSizeSaved = false;
    bool usingLegacyParameters = false;

    juce::Array<CustomSetting> customSettings;

    static constexpr const char* customSettingsTag = "CUSTOM_SETTINGS";

private:
    enum class LoadResult { done, legacyFileRemoved };

    void computeDefaultFolders();
    void createRequiredFolders() const;
    LoadResult loadOnce();
    void followChosenSettingsFolder();
    void readValues (const juce::XmlElement& root);
    std::unique_ptr<juce::XmlElement> createDocument() const;

    JUCE_LEAK_DETECTOR (QX_PluginSettings)
};

} // namespace velmora
