#pragma once

#include "editor/EditorServices.h"
#include "io/WebBrowserLauncher.h"
#include "lookandfeel/FileDialogLookAndFeel.h"
#include "presets/NativePresetDialogs.h"
#include "settings/NativeSettingsDialogs.h"

namespace velmora
{

/** The platform's browser, file choosers and message boxes. A web page that
    no browser could be opened for is reported, with its address copied to
    the clipboard. */
class NativeEditorServices : public EditorServices
{
public:
    explicit NativeEditorServices (juce::Component* associatedComponent);

    void openWebPage (const juce::String& address) override;
    PresetDialogs& presetDialogs() override { return presets; }
    SettingsDialogs& settingsDialogs() override { return settings; }
    juce::Rectangle<int> screenAreaFor (const juce::Component& component) override;

private:
    FileDialogLookAndFeel dialogLook; // before the dialogs, which use it
    NativePresetDialogs presets;
    NativeSettingsDialogs settings;
    WebBrowserLauncher browser;
};

} // namespace velmora
