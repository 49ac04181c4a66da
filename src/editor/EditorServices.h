#pragma once

#include "presets/PresetDialogs.h"
#include "settings/SettingsDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** Everything the editor hands to the operating system or asks of it: web
    pages, the dialogs of the preset bar and of the settings window, and the
    screen the editor has to fit on. The product uses
    the native services; tests record what would have been shown. */
class EditorServices
{
public:
    virtual ~EditorServices() = default;

    /** Opens an address in the default web browser, without waiting and
        without a shell; tells the user when no browser could be started. */
    virtual void openWebPage (const juce::String& address) = 0;
    virtual PresetDialogs& presetDialogs() = 0;
    virtual SettingsDialogs& settingsDialogs() = 0;

    /** The user area (global logical pixels, panels left out) of the display
        the component is on, or of the main display while it is on none;
        empty when there is no display at all. */
    virtual juce::Rectangle<int> screenAreaFor (const juce::Component& component) = 0;
};

} // namespace velmora
