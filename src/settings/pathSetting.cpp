#include "settings/pathSetting.h"

namespace velmora
{

pathSetting::pathSetting (const juce::String& caption, const juce::String& initialPath, SettingsDialogs& dialogsToUse)
    : dialogs (dialogsToUse)
{
    label.setText (caption, juce::dontSendNotification);
    label.setFont (juce::Font (15.0f, juce::Font::bold));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (label);

    pathField.setReadOnly (true);
    pathField.setEscapeAndReturnKeysConsumed (false); // Escape closes the window even from here
    pathField.setMultiLine (false);
    addAndMakeVisible (pathField);

    browseButton.addListener (this);
    addAndMakeVisible (browseButton);

    setPath (initialPath);
    setSize (width, height);
}

void pathSetting::setPath (const juce::String& newPath)
{
    path = newPath;
    pathField.setText (path, true);
    showPathEnd();
}

void pathSetting::showPathEnd()
{
    // A long path shows its end, the folder's own name, rather than its root.
    pathField.moveCaretToEnd();
}

void pathSetting::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF393A3C));
}

void pathSetting::resized()
{
    // Every part inside the row, so nothing is cut at its edges.
    const int y = (getHeight() - 24) / 2;
    label.setBounds (8, y, 72, 24);
    browseButton.setBounds (getWidth() - 48, y, 40, 24);
    pathField.setBounds (88, y, browseButton.getX() - 8 - 88, 24);
    showPathEnd();
}

juce::File pathSetting::browseStart() const
{
    // The folder the row names, or the nearest folder above it that is still there.
    if (juce::File::isAbsolutePath (path))
        for (auto folder = juce::File (path); ; folder = folder.getParentDirectory())
        {
            if (folder.isDirectory())
                return folder;
            if (folder == folder.getParentDirectory())
                break;
        }
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

void pathSetting::buttonClicked (juce::Button* button)
{
    if (button != &browseButton)
        return;

    dialogs.chooseFolder ("Select new path...", browseStart(),
                          [safeThis = juce::WeakReference<pathSetting> (this)] (const juce::File& folder)
                          {
                              if (safeThis != nullptr && folder != juce::File())
                                  safeThis->setPath (folder.getFullPathName() + "/");
                          });
}

} // namespace velmora
