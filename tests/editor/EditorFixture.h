#pragma once

#include "editor/EditorTestSupport.h"
#include "editor/StompkinAudioProcessorEditor.h"
#include "presets/PresetTestSupport.h"
#include "settings/FileTestSupport.h"
#include "shell/StompkinAudioProcessor.h"

#include <gtest/gtest.h>

namespace testing_support
{

struct RecordingSettingsDialogs : velmora::SettingsDialogs
{
    void chooseFolder (const juce::String&, const juce::File&, std::function<void (const juce::File&)> onChosen) override
    {
        onChosen (juce::File());
    }
    void showMessage (const juce::String&, const juce::String& message) override { messages.add (message); }
    juce::StringArray messages;
};

/** Records the web pages the editor would open and answers its dialogs. */
struct FakeEditorServices : velmora::EditorServices
{
    void openWebPage (const juce::String& address) override { opened.add (address); }
    velmora::PresetDialogs& presetDialogs() override { return presets; }
    velmora::SettingsDialogs& settingsDialogs() override { return settings; }
    juce::Rectangle<int> screenAreaFor (const juce::Component&) override { return screenArea; }

    juce::StringArray opened;
    ScriptedDialogs presets;
    RecordingSettingsDialogs settings;
    juce::Rectangle<int> screenArea { 0, 0, 3840, 2160 }; // room for every size unless a test says otherwise
};

/** A processor with its own data folder and the editor the host would open,
    its outside world replaced by recording fakes. */
class EditorFixture : public ::testing::Test
{
protected:
    std::unique_ptr<StompkinAudioProcessorEditor> openEditor()
    {
        auto fake = std::make_unique<FakeEditorServices>();
        services = fake.get();
        return std::make_unique<StompkinAudioProcessorEditor> (processor, std::move (fake));
    }

    static void deliverMessages()
    {
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}
    }

    ScopedDataHome home; // before the processor, so its settings point into it
    StompkinAudioProcessor processor;
    FakeEditorServices* services = nullptr;
};

} // namespace testing_support
