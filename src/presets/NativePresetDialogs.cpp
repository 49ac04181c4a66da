#include "presets/NativePresetDialogs.h"

namespace velmora
{

NativePresetDialogs::NativePresetDialogs (juce::Component* associatedComponent) : owner (associatedComponent) {}

NativePresetDialogs::~NativePresetDialogs()
{
    *alive = false;
}

void NativePresetDialogs::chooseFileToSave (const juce::String& title,
                                            const juce::File& suggestedFile,
                                            const juce::String& filePattern,
                                            std::function<void (const juce::File&)> onChosen)
{
    chooser = std::make_unique<juce::FileChooser> (title, suggestedFile, filePattern, true);

    const auto flags = juce::FileBrowserComponent::saveMode
                       | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting;

    chooser->launchAsync (flags, [callback = std::move (onChosen)] (const juce::FileChooser& fc)
    {
        // The chooser stays alive until the next dialog or our destruction,
        // which also cancels this callback.
        callback (fc.getResult());
    });
}

void NativePresetDialogs::confirm (const juce::String& title,
                                   const juce::String& message,
                                   std::function<void (bool)> onAnswer)
{
    juce::NativeMessageBox::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                             title,
                                             message,
                                             owner.getComponent(),
                                             juce::ModalCallbackFunction::create (
                                                 [flag = alive, callback = std::move (onAnswer)] (int result)
                                                 {
                                                     if (*flag)
                                                         callback (result == 1);
                                                 }));
}

void NativePresetDialogs::showError (const juce::String& title, const juce::String& message)
{
    juce::NativeMessageBox::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                                 title,
                                                 message,
                                                 owner.getComponent());
}

void NativePresetDialogs::revealFolder (const juce::File& folder)
{
    auto target = folder;
    while (! target.exists() && target.getParentDirectory() != target)
        target = target.getParentDirectory();

    if (target.exists())
        target.revealToUser();
}

} // namespace velmora
