#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmora
{

/** The content of the save dialog: JUCE's file browser for the folder, its
    name field for the preset's name, and Save, Cancel and New Folder. The
    name is checked where it is typed: a name that cannot be a preset is
    refused with the reason shown under the list, and the dialog stays open
    in its folder (a "/" no longer moves it into another). A preset that
    exists is replaced only after asking. The name field has the focus, its
    text selected, from the moment the dialog shows. */
class PresetSavePanel : public juce::Component,
                        private juce::FileBrowserListener,
                        private juce::Timer
{
public:
    /** `onChosen` receives the ".vlp" file to save to, or File() when the
        user cancels (also by closing the window); it is called once. */
    PresetSavePanel (const juce::File& suggestedFile, const juce::String& filePattern,
                     std::function<void (const juce::File&)> onChosen);
    ~PresetSavePanel() override;

    /** Gives the name field the focus with its text selected; while the
        window has not the system's focus yet, tries again shortly. */
    void focusName();

    void resized() override;

private:
    void save();
    void askToReplace (const juce::File& file);
    void makeFolder();
    void showProblem (const juce::String& reason);
    void finish (const juce::File& chosen);

    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override { save(); }
    void browserRootChanged (const juce::File&) override { showProblem ({}); }
    void timerCallback() override;

    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    juce::TextEditor& nameField; // the browser's own
    juce::Label problem;
    juce::TextButton newFolderButton { "New Folder" }, cancelButton { "Cancel" }, saveButton { "Save" };
    std::function<void (const juce::File&)> onChosen;
    int focusAttempts = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSavePanel)
};

} // namespace velmora
