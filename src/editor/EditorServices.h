#pragma once

#include "presets/PresetDialogs.h"
#include "settings/SettingsDialogs.h"

#include <juce_core/juce_core.h>

namespace velmora
{

/** Everything the editor hands to the operating system: web pages, and the
    dialogs of the preset bar and of the settings window. The product uses
    the native services; tests record what would have been shown. */
class EditorServices
{
public:
    virtual ~EditorServices() = default;

    /** Opens an address in the default web browser, without waiting. */
    virtual void openWebPage (const juce::String& address) = 0;
    virtual PresetDialogs& presetDialogs() = 0;
    virtual SettingsDialogs& settingsDialogs() = 0;
};

} // namespace velmora
