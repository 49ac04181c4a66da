#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmora
{

/** What the settings window asks of the person in front of the screen: a
    folder, and a note with one OK button. Answers arrive through callbacks,
    without a modal loop. The plug-in uses the native implementation; tests
    answer on the user's behalf. */
class SettingsDialogs
{
public:
    virtual ~SettingsDialogs() = default;

    /** `onChosen` receives the chosen folder, or File() when cancelled. */
    virtual void chooseFolder (const juce::String& title, const juce::File& startFolder,
                               std::function<void (const juce::File&)> onChosen) = 0;

    virtual void showMessage (const juce::String& title, const juce::String& message) = 0;
};

} // namespace velmora
