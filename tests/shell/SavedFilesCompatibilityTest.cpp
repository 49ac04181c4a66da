#include "TestData.h"
#include "settings/FileTestSupport.h"
#include "settings/QX_PluginSettings.h"
#include "shell/StompkinAudioProcessor.h"

#include <gtest/gtest.h>

using velmora::ParameterTable;

// Files written by version 1.3 as released before the parameter table and
// the preset session were redesigned (tests/data/written-by-1.3): a project
// state, a preset and a settings file. They must load to the same values.
namespace
{
// What the old code was given before it wrote the files, by parameter
// index; a parameter added since takes its default.
const float valuesWritten[] = { 0.0f, 0.8125f, 0.3f, 0.62f, 0.5625f, 0.4375f, 0.75f, 0.2f, 1.0f };

float expectedValue (const StompkinAudioProcessor& processor, int index)
{
    return (size_t) index < std::size (valuesWritten) ? valuesWritten[index] : processor.parameter (index).getDefaultValue();
}

juce::File writtenBy13 (const char* name)
{
    return testdata::dataDirectory().getChildFile ("written-by-1.3").getChildFile (name);
}

class SavedFilesCompatibility : public ::testing::Test
{
protected:
    testing_support::ScopedDataHome home;
};
} // namespace

TEST_F (SavedFilesCompatibility, AProjectStateLoadsToTheSameSoundPresetMarkAndSize)
{
    juce::MemoryBlock blob;
    ASSERT_TRUE (writtenBy13 ("host-state.bin").loadFileAsData (blob));
    StompkinAudioProcessor processor;
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    for (int i = 0; i < ParameterTable::count; ++i)
        EXPECT_EQ (processor.parameter (i).getValue(), expectedValue (processor, i)) << ParameterTable::spec (i).id;
    EXPECT_EQ (processor.session().currentPresetName(), "04 - Thick Rhythm");
    EXPECT_TRUE (processor.session().presetModified());
    EXPECT_EQ (processor.session().currentPresetPath(), "") << "the old state names its preset by name only";
    EXPECT_EQ (processor.session().lastEditorWidth(), 1200);
    EXPECT_EQ (processor.session().lastEditorHeight(), 926);
}

TEST_F (SavedFilesCompatibility, APresetLoadsToTheSameSoundAndLeavesHQ)
{
    StompkinAudioProcessor processor;
    ASSERT_TRUE (processor.loadPresetFile (writtenBy13 ("My Lead.vlp")));

    for (int i = 0; i < ParameterTable::count; ++i)
    {
        const auto expected = i == ParameterTable::hq ? 0.0f : expectedValue (processor, i);
        EXPECT_EQ (processor.parameter (i).getValue(), expected) << ParameterTable::spec (i).id;
    }
    EXPECT_EQ (processor.session().currentPresetName(), "My Lead");
    EXPECT_FALSE (processor.session().presetModified());
}

TEST_F (SavedFilesCompatibility, ASettingsFileLoadsToTheSameSettings)
{
    ASSERT_TRUE (home.settingsFolder().createDirectory().wasOk());
    ASSERT_TRUE (writtenBy13 ("Stompkin.vls").copyFileTo (home.settingsFile()));
    const auto before = home.settingsFile().loadFileAsString();

    velmora::QX_PluginSettings settings;
    settings.loadSettings();
    EXPECT_EQ (settings.presetsFolder, "/home/guitarist/My Presets/");
    EXPECT_TRUE (settings.newsfeedDisabled);
    EXPECT_TRUE (settings.guiSizeSaved);
    EXPECT_EQ (settings.savedWidth, 1400);
    EXPECT_EQ (settings.savedHeight, 1080);
    ASSERT_EQ (settings.customSettings.size(), 1);
    EXPECT_EQ (settings.customSettings[0].name, "lastTuning");
    EXPECT_EQ (settings.customSettings[0].value, 440.5);
    EXPECT_EQ (home.settingsFile().loadFileAsString(), before) << "a current file is read, not rewritten";
}
