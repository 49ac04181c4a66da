#include "settings/SettingsGUI.h"

namespace velmora
{

namespace
{
void styleLabel (juce::Label& label, juce::Font font)
{
    label.setFont (font);
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
}
} // namespace

SettingsGUI::SettingsGUI (QX_PluginSettings& settingsToEdit, SettingsDialogs& dialogsToUse, bool standalone)
    : settingsRow ("Settings:", settingsToEdit.settingsFolder, dialogsToUse),
      presetsRow ("Presets:", settingsToEdit.presetsFolder, dialogsToUse),
      samplesRow ("Samples:", settingsToEdit.samplesFolder, dialogsToUse),
      irRow ("IR:", settingsToEdit.irFilesFolder, dialogsToUse),
      settings (settingsToEdit),
      dialogs (dialogsToUse),
      inStandalone (standalone)
{
    if (inStandalone)
        noteLabel.setText ("(Please restart Stompkin after saving)", juce::dontSendNotification);
    setWantsKeyboardFocus (true);
    // Nothing a user must read smaller than an 11-pixel type size (a font height of about 13).
    styleLabel (pathsLabel, juce::Font (14.0f, juce::Font::bold));
    styleLabel (noteLabel, juce::Font (14.0f, juce::Font::italic));

    legacyToggle.setToggleState (settings.usingLegacyParameters, juce::dontSendNotification);
    newsfeedToggle.setToggleState (settings.newsfeedDisabled, juce::dontSendNotification);
    guiSizeToggle.setToggleState (settings.guiSizeSaved, juce::dontSendNotification);
    saveButton.setName ("saveButton");
    cancelButton.setName ("cancelButton");
    saveButton.addListener (this);
    cancelButton.addListener (this);

    for (auto* child : std::initializer_list<juce::Component*> { &pathsLabel, &noteLabel, &settingsRow, &presetsRow,
                                                                 &samplesRow, &irRow, &legacyToggle, &newsfeedToggle,
                                                                 &guiSizeToggle, &saveButton, &cancelButton })
        addAndMakeVisible (child);

    setSize (pathSetting::width, 300);
}

void SettingsGUI::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF393A3C));
}

void SettingsGUI::resized()
{
    const int w = getWidth();
    pathsLabel.setBounds (0, 6, w, 18);
    noteLabel.setBounds (0, 25, w, 18);
    int y = 50;
    for (auto* row : { &settingsRow, &presetsRow, &samplesRow, &irRow })
    {
        row->setTopLeftPosition (0, y);
        y += 30;
    }
    legacyToggle.setBounds (10, 190, 200, 20);
    newsfeedToggle.setBounds (10, 220, 200, 20);
    guiSizeToggle.setBounds (w / 2, 220, 150, 20);
    saveButton.setBounds (w / 2 - 90, 260, 80, 24);
    cancelButton.setBounds (saveButton.getX() + 90, 260, 80, 24);
}

void SettingsGUI::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        save();
    else if (button == &cancelButton)
        closeWindow(); // the rows and switches keep the user's edits for next time
}

//==============================================================================
SettingsGUI::Values SettingsGUI::shownValues() const
{
    return { settingsRow.getPath(), presetsRow.getPath(), samplesRow.getPath(), irRow.getPath(),
             newsfeedToggle.getToggleState(), legacyToggle.getToggleState(), guiSizeToggle.getToggleState() };
}

SettingsGUI::Values SettingsGUI::storedValues() const
{
    return { settings.settingsFolder, settings.presetsFolder, settings.samplesFolder, settings.irFilesFolder,
             settings.newsfeedDisabled, settings.usingLegacyParameters, settings.guiSizeSaved };
}

void SettingsGUI::store (const Values& v)
{
    settings.settingsFolder = v.settingsFolder;
    settings.presetsFolder = v.presetsFolder;
    settings.samplesFolder = v.samplesFolder;
    settings.irFilesFolder = v.irFilesFolder;
    settings.newsfeedDisabled = v.newsfeedDisabled;
    settings.usingLegacyParameters = v.usingLegacyParameters;
    settings.guiSizeSaved = v.guiSizeSaved;
}

void SettingsGUI::save()
{
    const auto previous = storedValues();
    store (shownValues());

    if (settings.saveSettings())
    {
        closeWindow();
        dialogs.showMessage ("Stompkin", inStandalone ? standaloneRestartMessage : restartMessage);
        return;
    }

    // Nothing was written: the running plug-in keeps what the file says, and
    // the window stays open with the user's edits so they can try again.
    const auto file = settings.settingsFileToSave();
    store (previous);
    dialogs.showMessage ("Stompkin", "The settings could not be saved"
                                         + (file != juce::File() ? " to \"" + file.getFullPathName() + "\"" : juce::String())
                                         + ". Please check that the settings folder exists and can be written to.");
}

bool SettingsGUI::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    closeWindow();
    return true;
}

void SettingsGUI::closeWindow()
{
    if (auto* parent = getParentComponent())
        parent->setVisible (false);
}

} // namespace velmora
