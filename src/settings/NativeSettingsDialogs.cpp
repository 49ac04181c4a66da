/*
 * Wraps the platform folder chooser and a non-blocking note; a shared flag, cleared by the
 * destructor and captured by each chooser callback, drops answers that arrive after the object is
 * destroyed.
 */
#include "settings/NativeSettingsDialogs.h"

namespace velmora
{

NativeSettingsDialogs::~NativeSettingsDialogs()
{
    *alive = false;
}

void NativeSettingsDialogs::chooseFolder (const juce::String& title, const juce::File& startFolder,
                                          std::function<void (const juce::File&)> onChosen)
{
    chooser = std::make_unique<juce::FileChooser> (title, startFolder);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                          [alive = alive, onChosen = std::move (onChosen)] (const juce::FileChooser& fc)
                          {
                              // The callback holds its own copy of the shared flag, so reading it
                              // stays valid after destruction.
                              if (*alive)
                                  onChosen (fc.getResult());
                          });
}

void NativeSettingsDialogs::showMessage (const juce::String& title, const juce::String& message)
{
    note = std::make_unique<NoteWindow> (title, message);
    note->show();
}

} // namespace velmora
