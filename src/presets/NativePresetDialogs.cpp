#include "presets/NativePresetDialogs.h"

#include "presets/PresetSavePanel.h"

namespace velmora
{

NativePresetDialogs::NativePresetDialogs (juce::Component* associatedComponent, juce::LookAndFeel* look)
    : owner (associatedComponent), dialogLook (look)
{
    opener.onFolderFailure = [this] (const juce::File& folder)
    {
        // Without a file manager the user can still reach the folder by hand.
        juce::SystemClipboard::copyTextToClipboard (folder.getFullPathName());
        showError ("Open presets folder", "No file manager could be started for " + folder.getFullPathName()
                                              + "\nThe path has been copied to the clipboard.");
    };
}

NativePresetDialogs::~NativePresetDialogs()
{
    *alive = false;
    closeSaveDialog();
}

void NativePresetDialogs::chooseFileToSave (const juce::String& title,
                                            const juce::File& suggestedFile,
                                            const juce::String& filePattern,
                                            std::function<void (const juce::File&)> onChosen)
{
   #if JUCE_LINUX || JUCE_BSD
    // JUCE has no dialog of the system's own here (only zenity or kdialog
    // where installed); the plug-in's checks the name as it is typed.
    showSaveDialog (title, suggestedFile, filePattern, std::move (onChosen));
   #else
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
   #endif
}

void NativePresetDialogs::showSaveDialog (const juce::String& title, const juce::File& suggestedFile,
                                          const juce::String& filePattern, std::function<void (const juce::File&)> onChosen)
{
    closeSaveDialog();

    auto panel = std::make_unique<PresetSavePanel> (suggestedFile, filePattern,
                                                    [flag = alive, callback = std::move (onChosen)] (const juce::File& file)
                                                    {
                                                        if (*flag)
                                                            callback (file);
                                                    });
    auto& content = *panel;
    auto& look = dialogLook != nullptr ? *dialogLook : juce::LookAndFeel::getDefaultLookAndFeel();

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    options.content.setOwned (panel.release());
    options.dialogBackgroundColour = look.findColour (juce::ResizableWindow::backgroundColourId);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false; // the same window with or without a window manager
    options.resizable = true;

    auto* window = options.create();
    window->setLookAndFeel (&look);
    window->setResizeLimits (420, 320, 1600, 1200);
    // Centred here, not by the options, which would also shrink the dialog
    // to the editor's scale: at the small size its text would be unreadable.
    window->centreAroundComponent (owner.getComponent(), window->getWidth(), window->getHeight());
    // When the system focuses the window, the focus stays in the name field
    // (a window that wants the focus itself would take it from there).
    window->setWantsKeyboardFocus (false);
    window->enterModalState (true, redrawOwnerWhenClosed(), true); // deleted when it closes
    saveDialog = window;
    content.focusName();
}

juce::ModalComponentManager::Callback* NativePresetDialogs::redrawOwnerWhenClosed() const
{
    // A closed box or dialog left its picture on the editor until the mouse
    // moved (the window system does not always ask the editor to draw the
    // area again): the editor's whole window is drawn again at once.
    return juce::ModalCallbackFunction::create ([owner = owner] (int) { redrawWindowOf (owner); });
}

void NativePresetDialogs::redrawWindowOf (const juce::Component::SafePointer<juce::Component>& component)
{
    if (component != nullptr)
        component->getTopLevelComponent()->repaint();
}

void NativePresetDialogs::closeSaveDialog()
{
    // Its panel answers "cancelled", which the flag drops once we are going.
    delete saveDialog.getComponent();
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
                                                 [flag = alive, callback = std::move (onAnswer), owner = owner] (int result)
                                                 {
                                                     redrawWindowOf (owner);
                                                     if (*flag)
                                                         callback (result == 1);
                                                 }));
}

void NativePresetDialogs::showError (const juce::String& title, const juce::String& message)
{
    juce::NativeMessageBox::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                                 title,
                                                 message,
                                                 owner.getComponent(),
                                                 redrawOwnerWhenClosed());
}

void NativePresetDialogs::showNote (const juce::String& title, const juce::String& message)
{
    juce::NativeMessageBox::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon,
                                                 title,
                                                 message,
                                                 owner.getComponent(),
                                                 redrawOwnerWhenClosed());
}

void NativePresetDialogs::revealFolder (const juce::File& folder)
{
    auto target = folder;
    while (! target.exists() && target.getParentDirectory() != target)
        target = target.getParentDirectory();

    if (target.isDirectory())
        opener.openFolder (target);
}

} // namespace velmora
