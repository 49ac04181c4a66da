#pragma once

#include "settings/QX_PluginSettings.h"
#include "settings/SettingsDialogs.h"
#include "settings/pathSetting.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The settings panel: the four folders, three switches, Save and Cancel.
    Its values come from the settings object once, when it is built; Save
    writes them to the settings file, Cancel only closes the window. */
class SettingsGUI : public juce::Component,
                    public juce::Button::Listener
{
public:
    static constexpr const char* restartMessage = "Please, restart your DAW to apply the new saved settings.";
    static constexpr const char* standaloneRestartMessage = "Please, restart Stompkin to apply the new saved settings.";

    /** `inStandalone`: the panel belongs to the Stompkin application, not to a plug-in in a host. */
    SettingsGUI (QX_PluginSettings& settings, SettingsDialogs& dialogs, bool inStandalone = false);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    /** Escape closes the window as Cancel does. */
    bool keyPressed (const juce::KeyPress& key) override;

    juce::Label pathsLabel { {}, "PATHS" };
    juce::Label noteLabel { "noteLabel", "(Please restart the plugin after saving)" };
    pathSetting settingsRow, presetsRow, samplesRow, irRow;
    juce::ToggleButton legacyToggle { "Use Legacy Parameters" };
    juce::ToggleButton newsfeedToggle { "Disable Newsfeed" };
    juce::ToggleButton guiSizeToggle { "Save GUI Size" };
    juce::TextButton saveButton { "Save" };
    juce::TextButton cancelButton { "Cancel" };

private:
    struct Values
    {
        juce::String settingsFolder, presetsFolder, samplesFolder, irFilesFolder;
        bool newsfeedDisabled, usingLegacyParameters, guiSizeSaved;
    };

    Values shownValues() const;
    Values storedValues() const;
    void store (const Values& values);
    void save();
    void closeWindow();

    QX_PluginSettings& settings;
    SettingsDialogs& dialogs;
    const bool inStandalone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsGUI)
};

} // namespace velmora
