#pragma once

#include "SystemMessageQueue.h"
#include "presets/PresetDialogs.h"
#include "presets/PresetLibrary.h"
#include "presets/QX_PresetMenu.h"
#include "settings/FileTestSupport.h"
#include "shell/StompkinAudioProcessor.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace testing_support
{

/** Answers the preset dialogs on the user's behalf and remembers what was asked. */
struct ScriptedDialogs : velmora::PresetDialogs
{
    struct Question
    {
        juce::String title, message;
    };

    void chooseFileToSave (const juce::String& title, const juce::File& suggested, const juce::String& pattern,
                           std::function<void (const juce::File&)> onChosen) override
    {
        saveTitle = title;
        suggestedFile = suggested;
        filePattern = pattern;
        onChosen (acceptSuggestion ? suggested : fileToChoose);
    }

    void confirm (const juce::String& title, const juce::String& message, std::function<void (bool)> onAnswer) override
    {
        questions.push_back ({ title, message });
        const auto answer = answers.empty() ? false : answers.front();
        if (! answers.empty())
            answers.pop_front();
        onAnswer (answer);
    }

    void showError (const juce::String& title, const juce::String& message) override { errors.push_back ({ title, message }); }
    void showNote (const juce::String& title, const juce::String& message) override { notes.push_back ({ title, message }); }
    void revealFolder (const juce::File& folder) override { revealed.push_back (folder); }

    juce::File fileToChoose;        // File() cancels the save dialog
    bool acceptSuggestion = false;  // the user presses Save on the file the dialog offers
    std::deque<bool> answers;       // OK/Cancel answers in order; Cancel once they run out
    juce::String saveTitle, filePattern;
    juce::File suggestedFile;
    std::vector<Question> questions, errors, notes;
    std::vector<juce::File> revealed;
};

/** A processor with its own presets folder, a preset menu and the library,
    wired the way the editor wires them: the menu's change notification
    loads the selected preset. */
class PresetFixture : public ::testing::Test
{
protected:
    PresetFixture()
    {
        // The processor started without the factory bank; the tests build their own trees from an empty folder.
        home.factoryFolder().deleteFile();
        home.presetsFolder().getChildFile ("User").deleteFile();
        processor.prepareToPlay (48000.0, 256); // the first preparation re-sends defaults; get it out of the way
        menu.onChange = [this]
        {
            ++notifications;
            library.loadSelectedPreset();
        };
    }

    juce::File presets() const { return home.presetsFolder(); }

    /** A preset file below the presets folder (or at an absolute path) holding the given Sustain. */
    juce::File writePreset (const juce::String& path, float sustain)
    {
        const auto file = juce::File::isAbsolutePath (path) ? juce::File (path) : presets().getChildFile (path);
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        juce::XmlElement element ("Stompkin_Preset");
        element.setAttribute ("presetName", file.getFileNameWithoutExtension());
        element.setAttribute ("Sustain", (double) sustain);
        EXPECT_TRUE (element.writeTo (file));
        return file;
    }

    /** Runs the message loop until nothing is pending, delivering the menu's notifications. */
    static void deliverMessages()
    {
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}
    }

    float sustain() const { return processor.parameter (velmora::ParameterTable::dist).getValue(); }
    bool modified() const { return processor.session().presetModified(); }

    ScopedDataHome home { ScopedDataHome::Bank::keptOut }; // before the processor, so its settings point into it
    StompkinAudioProcessor processor;
    ScriptedDialogs dialogs;
    velmora::QX_PresetMenu menu { dialogs };
    velmora::PresetLibrary library { processor, menu, dialogs };
    int notifications = 0;
};

} // namespace testing_support
