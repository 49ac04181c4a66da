#pragma once

#include "io/WebBrowserLauncher.h"
#include "presets/PresetDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmora
{

/** The platform's own message boxes and, where the platform has its own
    file dialog (macOS, Windows), that dialog; on Linux the save dialog is
    the plug-in's (PresetSavePanel), which checks the name where it is
    typed. All are shown without blocking the message thread. Destroying
    this object closes an open save dialog and drops the answers of boxes
    still on screen, so the callbacks never reach an editor that has gone
    away. */
class NativePresetDialogs : public PresetDialogs
{
public:
    /** Boxes and the save dialog are placed relative to `associatedComponent`
        when it is given; the save dialog is drawn with `dialogLook` when it
        is given, which must outlive this object. */
    explicit NativePresetDialogs (juce::Component* associatedComponent = nullptr, juce::LookAndFeel* dialogLook = nullptr);
    ~NativePresetDialogs() override;

    void chooseFileToSave (const juce::String& title,
                           const juce::File& suggestedFile,
                           const juce::String& filePattern,
                           std::function<void (const juce::File&)> onChosen) override;
    void confirm (const juce::String& title,
                  const juce::String& message,
                  std::function<void (bool)> onAnswer) override;
    void showError (const juce::String& title, const juce::String& message) override;
    void showNote (const juce::String& title, const juce::String& message) override;
    void revealFolder (const juce::File& folder) override;

private:
    void showSaveDialog (const juce::String& title, const juce::File& suggestedFile, const juce::String& filePattern,
                         std::function<void (const juce::File&)> onChosen);
    void closeSaveDialog();
    juce::ModalComponentManager::Callback* redrawOwnerWhenClosed() const;
    static void redrawWindowOf (const juce::Component::SafePointer<juce::Component>& component);

    juce::Component::SafePointer<juce::Component> owner;
    juce::LookAndFeel* dialogLook = nullptr;
    std::unique_ptr<juce::FileChooser> chooser;
    WebBrowserLauncher opener;
    juce::Component::SafePointer<juce::DialogWindow> saveDialog;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativePresetDialogs)
};

} // namespace velmora
