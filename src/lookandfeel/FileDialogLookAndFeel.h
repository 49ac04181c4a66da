#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** How the plug-in's file dialogs are drawn: JUCE's own look, with every
    text of the file list at least the editor's readable size and in the
    list's text colour (JUCE draws a file's size and date in dark grey at
    half the row height, hardly legible on the dark list), and questions
    asked from the dialog in the editor's boxes, which wrap long text. Names
    in scripts the framework's face lacks are drawn from installed fonts. */
class FileDialogLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File&, const juce::String& filename,
                             juce::Image* icon, const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                             int itemIndex, juce::DirectoryContentsDisplayComponent&) override;

    void layoutFileBrowserComponent (juce::FileBrowserComponent&, juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*, juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox, juce::Button* goUpButton) override;

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
};

} // namespace velmora
