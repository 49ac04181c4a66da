#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmora
{

/** Everything the preset operations ask of the person in front of the
    screen: the save dialog, OK/Cancel questions, error notes and showing a
    folder in the file browser. The plug-in uses the native implementation;
    tests answer on the user's behalf.

    Answers arrive through the callbacks, possibly after the call has
    returned (plug-ins must not run modal loops), and never after the object
    that asked has been destroyed together with its dialogs. */
class PresetDialogs
{
public:
    virtual ~PresetDialogs() = default;

    /** Asks for a file to save to, starting at `suggestedFile`, with the
        wildcard `filePattern`; warns before an existing file is replaced.
        `onChosen` receives the chosen file, or File() when cancelled. */
    virtual void chooseFileToSave (const juce::String& title,
                                   const juce::File& suggestedFile,
                                   const juce::String& filePattern,
                                   std::function<void (const juce::File&)> onChosen) = 0;

    /** An OK/Cancel question; `onAnswer` receives true for OK. */
    virtual void confirm (const juce::String& title,
                          const juce::String& message,
                          std::function<void (bool)> onAnswer) = 0;

    /** A warning with a single OK button. */
    virtual void showError (const juce::String& title, const juce::String& message) = 0;

    /** A note that something went as asked, with a single OK button. */
    virtual void showNote (const juce::String& title, const juce::String& message) = 0;

    /** Shows the folder in the platform's file browser. */
    virtual void revealFolder (const juce::File& folder) = 0;
};

} // namespace velmora
