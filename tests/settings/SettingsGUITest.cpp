#include "settings/FileTestSupport.h"
#include "settings/QX_PluginSettings.h"
#include "settings/NativeSettingsDialogs.h"
#include "settings/SettingsGUI.h"

#include <gtest/gtest.h>

using testing_support::ScopedDataHome;
using velmora::SettingsGUI;

namespace
{
struct ScriptedSettingsDialogs : velmora::SettingsDialogs
{
    void chooseFolder (const juce::String& title, const juce::File& start, std::function<void (const juce::File&)> onChosen) override
    {
        titles.add (title);
        startFolders.push_back (start);
        onChosen (folderToChoose);
    }
    void showMessage (const juce::String&, const juce::String& message) override { messages.add (message); }

    juce::File folderToChoose;
    juce::StringArray titles, messages;
    std::vector<juce::File> startFolders;
};

class SettingsPanelTest : public ::testing::Test
{
protected:
    SettingsPanelTest()
    {
        window.addAndMakeVisible (panel);
        window.setVisible (true);
    }

    juce::String fileText() const { return settings.settingsFileToSave().loadFileAsString(); }

    void click (juce::Button& b) { panel.buttonClicked (&b); }

    ScopedDataHome home;
    velmora::QX_PluginSettings settings = []
    {
        velmora::QX_PluginSettings loaded; // as the processor holds them when the editor opens
        loaded.loadSettings();
        return loaded;
    }();
    ScriptedSettingsDialogs dialogs;
    juce::Component window; // stands in for the desktop window the panel lives in
    SettingsGUI panel { settings, dialogs };
};
} // namespace

TEST_F (SettingsPanelTest, ChosenPresetsFolderIsSavedWithATrailingSlash)
{
    const auto chosen = home.root.getChildFile ("My Presets");
    ASSERT_TRUE (chosen.createDirectory().wasOk());
    dialogs.folderToChoose = chosen;
    panel.presetsRow.buttonClicked (&panel.presetsRow.browseButton);
    EXPECT_EQ (dialogs.titles, juce::StringArray ("Select new path..."));
    EXPECT_EQ (panel.presetsRow.pathField.getText(), chosen.getFullPathName() + "/");

    panel.guiSizeToggle.setToggleState (true, juce::dontSendNotification);
    click (panel.saveButton);

    EXPECT_EQ (settings.presetsFolder, chosen.getFullPathName() + "/");
    EXPECT_TRUE (settings.guiSizeSaved);
    EXPECT_TRUE (fileText().contains ("presetsPath=\"" + chosen.getFullPathName() + "/\""));
    EXPECT_EQ (dialogs.messages, juce::StringArray (SettingsGUI::restartMessage));
    EXPECT_FALSE (window.isVisible()) << "Save closes the window";
}

TEST_F (SettingsPanelTest, CancellingAFolderChoiceChangesNothing)
{
    const auto before = panel.presetsRow.getPath();
    dialogs.folderToChoose = juce::File();
    panel.presetsRow.buttonClicked (&panel.presetsRow.browseButton);
    EXPECT_EQ (panel.presetsRow.getPath(), before);
}

TEST_F (SettingsPanelTest, CancelKeepsTheEditsOnScreenButWritesNothing)
{
    const auto before = fileText();
    panel.newsfeedToggle.setToggleState (true, juce::dontSendNotification);
    click (panel.cancelButton);

    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (fileText(), before);
    EXPECT_FALSE (settings.newsfeedDisabled);
    EXPECT_TRUE (panel.newsfeedToggle.getToggleState()) << "shown again next time";
    EXPECT_TRUE (dialogs.messages.isEmpty());
}

TEST_F (SettingsPanelTest, SaveWithUnchangedValuesRewritesTheFile)
{
    settings.settingsFileToSave().deleteFile();
    click (panel.saveButton);
    EXPECT_TRUE (settings.settingsFileToSave().existsAsFile());
    EXPECT_EQ (dialogs.messages.size(), 1);
}

TEST_F (SettingsPanelTest, AFailedSaveIsReportedAndKeepsTheEdits)
{
    const auto before = fileText();
    testing_support::ScopedReadOnlyFolder readOnly (settings.settingsFileToSave().getParentDirectory());
    panel.newsfeedToggle.setToggleState (true, juce::dontSendNotification);
    click (panel.saveButton);

    ASSERT_EQ (dialogs.messages.size(), 1);
    EXPECT_NE (dialogs.messages[0], SettingsGUI::restartMessage);
    EXPECT_TRUE (dialogs.messages[0].contains ("could not be saved"));
    EXPECT_TRUE (window.isVisible()) << "the window stays open for another try";
    EXPECT_TRUE (panel.newsfeedToggle.getToggleState());
    EXPECT_FALSE (settings.newsfeedDisabled) << "the running plug-in keeps what the file says";
    EXPECT_EQ (fileText(), before);
}

TEST_F (SettingsPanelTest, EveryPartIsWholeAndLongPathsShowTheirEnd)
{
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 560, 300));
    EXPECT_EQ (panel.presetsRow.getBounds(), juce::Rectangle<int> (0, 80, 560, 30));
    EXPECT_EQ (panel.irRow.getBounds(), juce::Rectangle<int> (0, 140, 560, 30));
    EXPECT_EQ (panel.cancelButton.getBounds(), juce::Rectangle<int> (280, 260, 80, 24));

    // Nothing sticks out of its row or of the panel, where it would be cut.
    for (auto* row : { &panel.settingsRow, &panel.presetsRow, &panel.samplesRow, &panel.irRow })
        for (auto* part : row->getChildren())
            EXPECT_TRUE (row->getLocalBounds().contains (part->getBounds())) << part->getBounds().toString();
    for (auto* part : panel.getChildren())
        EXPECT_TRUE (panel.getLocalBounds().contains (part->getBounds())) << part->getBounds().toString();
    EXPECT_GE (panel.presetsRow.pathField.getWidth(), 400);

    // A path longer than the field shows its last folder, not its root.
    const juce::String longPath = "/home/guitarist/Music/Plug-in data/Velmora/Presets/Stompkin/Live sets/2026 tour/";
    panel.presetsRow.setPath (longPath);
    auto& field = panel.presetsRow.pathField;
    const auto middle = field.getHeight() / 2;
    EXPECT_GE (field.getTextIndexAt (field.getWidth() - 10, middle), longPath.length() - 2);
    EXPECT_GT (field.getTextIndexAt (4, middle), 0) << "the root scrolled out of view instead";
}

TEST_F (SettingsPanelTest, BrowsingStartsInTheRowsFolderOrTheNearestOneAboveIt)
{
    const auto chosen = home.root.getChildFile ("Deep/Presets");
    ASSERT_TRUE (chosen.createDirectory().wasOk());
    struct Case { juce::String path; juce::File start; };
    for (const auto& c : { Case { chosen.getFullPathName() + "/", chosen },
                           Case { chosen.getChildFile ("gone/away").getFullPathName(), chosen },
                           Case { "not absolute", juce::File::getSpecialLocation (juce::File::userHomeDirectory) } })
    {
        SCOPED_TRACE (c.path);
        dialogs.startFolders.clear();
        panel.presetsRow.setPath (c.path);
        panel.presetsRow.buttonClicked (&panel.presetsRow.browseButton);
        ASSERT_EQ (dialogs.startFolders.size(), 1u);
        EXPECT_EQ (dialogs.startFolders[0], c.start);
    }
}

TEST_F (SettingsPanelTest, SavingInTheStandaloneAsksToRestartStompkinAndEscapeCloses)
{
    SettingsGUI standalonePanel { settings, dialogs, true };
    juce::Component standaloneWindow;
    standaloneWindow.addAndMakeVisible (standalonePanel);
    standaloneWindow.setVisible (true);
    standalonePanel.buttonClicked (&standalonePanel.saveButton);
    EXPECT_EQ (dialogs.messages, juce::StringArray (SettingsGUI::standaloneRestartMessage));
    EXPECT_TRUE (juce::String (SettingsGUI::standaloneRestartMessage).contains ("restart Stompkin"));
    EXPECT_FALSE (standalonePanel.noteLabel.getText().contains ("plugin"));

    // Escape closes, from the panel and from a folder field inside it; it saves nothing.
    for (auto* target : std::initializer_list<juce::Component*> { &panel, &panel.presetsRow.pathField })
    {
        window.setVisible (true);
        settings.newsfeedDisabled = false;
        panel.newsfeedToggle.setToggleState (true, juce::dontSendNotification);
        const auto key = juce::KeyPress (juce::KeyPress::escapeKey);
        // Keys travel from the focused component up through its parents until one takes them.
        bool taken = false;
        for (auto* c = target; c != nullptr && ! taken; c = c->getParentComponent())
            taken = c->keyPressed (key);
        EXPECT_TRUE (taken);
        EXPECT_FALSE (window.isVisible());
        EXPECT_FALSE (settings.newsfeedDisabled);
    }
}

TEST (NativeSettingsDialogsTest, TheRestartNoteBlocksNoOtherWindowAndOKReturnOrEscapeHideIt)
{
    // The Standalone's window stands beside the note: its close button must still work.
    juce::Component mainWindow;
    mainWindow.setBounds (0, 0, 200, 200);
    mainWindow.addToDesktop (0);
    mainWindow.setVisible (true);

    velmora::NativeSettingsDialogs dialogs;
    const auto shownNote = []() -> velmora::NoteWindow*
    {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (auto* note = dynamic_cast<velmora::NoteWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)); note != nullptr && note->isVisible())
                return note;
        return nullptr;
    };

    for (const auto way : { 0, 1, 2 })
    {
        SCOPED_TRACE (way);
        dialogs.showMessage ("Stompkin", SettingsGUI::standaloneRestartMessage);
        auto* note = shownNote();
        ASSERT_NE (note, nullptr);
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
        EXPECT_FALSE (mainWindow.isCurrentlyBlockedByAnotherModalComponent());

        if (way == 0)
        {
            for (auto* child : note->getChildren())
                if (auto* ok = dynamic_cast<juce::TextButton*> (child))
                    ok->onClick();
        }
        else
        {
            note->keyPressed (juce::KeyPress (way == 1 ? juce::KeyPress::returnKey : juce::KeyPress::escapeKey));
        }
        EXPECT_EQ (shownNote(), nullptr);
    }
}

TEST_F (SettingsPanelTest, EveryLabelIsReadable)
{
    // An 11-pixel type size at least: JUCE measures a font about 1.2 times its type size.
    std::function<void (juce::Component&)> check = [&] (juce::Component& c)
    {
        if (auto* label = dynamic_cast<juce::Label*> (&c))
            EXPECT_GE (label->getFont().getHeight(), 11.0f * 1.2f) << label->getText();
        for (auto* child : c.getChildren())
            check (*child);
    };
    check (panel);
}
