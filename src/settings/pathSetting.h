#pragma once

#include "settings/SettingsDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** One folder row of the settings window: a caption, the folder shown
    read-only, and a button that asks for a new folder. */
class pathSetting : public juce::Component,
                    public juce::Button::Listener
{
public:
    static constexpr int width = 560, height = 30;

    pathSetting (const juce::String& caption, const juce::String& initialPath, SettingsDialogs& dialogs);

    void setPath (const juce::String& newPath);
    const juce::String& getPath() const noexcept { return path; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    juce::Label label;
    juce::TextEditor pathField;
    juce::TextButton browseButton { "..." };

private:
    void showPathEnd();
    /** Where "..." starts browsing: the row's folder, or the nearest one above it that exists. */
    juce::File browseStart() const;

    SettingsDialogs& dialogs;
    juce::String path;

    JUCE_DECLARE_WEAK_REFERENCEABLE (pathSetting)
};

} // namespace velmora
