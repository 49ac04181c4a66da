/*
 * Tests how the factory bank is installed into a data home's presets folder. Most tests build a
 * ProcessorHarness and inspect the folder afterwards, since constructing the processor runs the
 * install. Two tests instead call FactoryPresetInstaller::installIfMissing directly with a chosen
 * folder and file list. Comparing snapshot maps taken before and after shows that existing Factory
 * contents are left alone. Each test gets a fresh ScopedDataHome, so the presets folder starts out
 * absent.
 */
#include "ProcessorHarness.h"
#include "presets/FactoryPresetInstaller.h"
#include "settings/FileTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using testing_support::listFolder;
using testing_support::ScopedDataHome;
using velmora::FactoryPresetBank;
using velmora::FactoryPresetFile;
using velmora::FactoryPresetInstaller;

namespace
{
/** Every file below a folder, by relative path, with its content. */
std::map<juce::String, juce::MemoryBlock> snapshot (const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> files;
    // The scan is recursive and includes directories, so an empty folder still appears as a key in
    // the map.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
    {
        juce::MemoryBlock content;
        entry.getFile().loadFileAsData (content);
        files[entry.getFile().getRelativePathFrom (folder)] = content;
    }
    return files;
}

void expectAtDefaults (StompkinAudioProcessor& processor)
{
    for (int i = 0; i < processor.getParameters().size(); ++i)
        EXPECT_EQ (processor.parameter (i).getValue(), processor.parameter (i).getDefaultValue()) << i;
}

juce::StringArray bankFileNames()
{
    juce::StringArray names;
    for (const auto& file : FactoryPresetBank::files())
        names.add (file.fileName);
    // The list is sorted case-sensitively because the comparison with the Factory folder's listing
    // depends on order.
    names.sort (false);
    return names;
}

class FactoryPresetStartUp : public ::testing::Test
{
protected:
    juce::File presets() const { return home.presetsFolder(); }
    juce::File factory() const { return presets().getChildFile ("Factory"); }

    ScopedDataHome home;
};
} // namespace

TEST_F (FactoryPresetStartUp, AFreshDataFolderGetsTheWholeBankAndStartsAtTheInitPreset)
{
    // The folder is checked as absent before the harness exists. Its contents afterwards can only
    // come from the start-up install.
    ASSERT_FALSE (presets().exists());

    ProcessorHarness h;

    EXPECT_EQ (listFolder (presets()), juce::StringArray ("Factory", "User")) << "no staging folder is left behind";
    EXPECT_EQ (listFolder (presets().getChildFile ("User")), juce::StringArray()) << "an empty folder for the first save";
    EXPECT_EQ (listFolder (factory()), bankFileNames());
    for (const auto& file : FactoryPresetBank::files())
    {
        juce::MemoryBlock written;
        ASSERT_TRUE (factory().getChildFile (file.fileName).loadFileAsData (written)) << file.fileName;
        // Each installed file must match its bank entry byte for byte.
        EXPECT_EQ (written, juce::MemoryBlock (file.data, file.size)) << file.fileName;
    }

    EXPECT_EQ (h.processor.session().currentPresetName(), "00 - INIT");
    expectAtDefaults (h.processor);
}

TEST_F (FactoryPresetStartUp, AnExistingFactoryEntryIsLeftExactlyAsTheUserLeftIt)
{
    struct Case
    {
        const char* name;
        std::function<void (const juce::File&)> prepare;
        float expectedSustain;
    };

    // In every case the Factory entry already exists. The first and third cases expect Sustain at
    // 0.5 and the edited INIT case expects its own 0.8, which shows the user's edited file was the
    // one loaded.
    const Case cases[] = {
        { "an emptied Factory folder", [] (const juce::File& f) { ASSERT_TRUE (f.createDirectory().wasOk()); }, 0.5f },
        { "an edited start-up preset next to a file of the user's",
          [] (const juce::File& f)
          {
              ASSERT_TRUE (f.createDirectory().wasOk());
              ASSERT_TRUE (f.getChildFile ("00 - INIT.vlp").replaceWithText ("<Stompkin_Preset presetName=\"00 - INIT\" Sustain=\"0.8\"/>"));
              ASSERT_TRUE (f.getChildFile ("Mine.vlp").replaceWithText ("<Stompkin_Preset Sustain=\"0.1\"/>"));
          },
          0.8f },
        { "a file named Factory", [] (const juce::File& f) { ASSERT_TRUE (f.replaceWithText ("not a folder")); }, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts again from an empty presets folder, so earlier cases cannot leak into
        // later ones.
        presets().deleteRecursively();
        ASSERT_TRUE (presets().createDirectory().wasOk());
        c.prepare (factory());
        auto expected = snapshot (presets());
        expected["User"] = {}; // the save dialog's folder is made next to it

        ProcessorHarness h;

        // Nothing may be added, replaced or removed apart from the User folder.
        EXPECT_EQ (snapshot (presets()), expected);
        EXPECT_FLOAT_EQ (h.processor.parameter (velmora::ParameterTable::dist).getValue(), c.expectedSustain);
    }
}

TEST_F (FactoryPresetStartUp, AReadOnlyPresetsFolderChangesNothingAndThePlugInStillWorks)
{
    ASSERT_TRUE (presets().createDirectory().wasOk());
    testing_support::ScopedReadOnlyFolder readOnly (presets());
    // Some machines or accounts cannot make a folder read-only, so the test skips there instead of
    // failing.
    if (! readOnly.active)
        GTEST_SKIP() << "this machine cannot make a folder read-only";

    ProcessorHarness h;
    EXPECT_TRUE (listFolder (presets()).isEmpty());
    // The name is empty because no preset file could be installed or loaded.
    EXPECT_EQ (h.processor.session().currentPresetName(), "");
    expectAtDefaults (h.processor);

    h.prepare();
    auto buffer = ProcessorHarness::sine (220.0, h.rate, 4096);
    h.process (buffer);
    // An RMS level above 0.01 on a 220 Hz sine shows that audio still passes with the processor at
    // its defaults.
    EXPECT_GT (buffer.getRMSLevel (0, 0, buffer.getNumSamples()), 0.01f);
}

TEST_F (FactoryPresetStartUp, AWriteThatFailsHalfWayLeavesNoPartialBankAndTheNextStartCompletesIt)
{
    const char text[] = "<Stompkin_Preset/>";
    // The size is one less than sizeof to leave out the terminating NUL, so each file holds only
    // the text.
    const std::vector<FactoryPresetFile> good { { "A.vlp", text, sizeof (text) - 1 }, { "B.vlp", text, sizeof (text) - 1 } };
    auto failing = good;
    failing[1].fileName = "no such folder/B.vlp"; // the second write cannot succeed

    // The path carries a trailing slash, the same form the relative-path test passes.
    EXPECT_FALSE (FactoryPresetInstaller::installIfMissing (presets().getFullPathName() + "/", failing));
    // Both failing and passing calls leave the presets folder with no Factory folder and no
    // staging folder.
    EXPECT_TRUE (listFolder (presets()).isEmpty()) << "neither a partial Factory nor the staging folder stays";

    EXPECT_TRUE (FactoryPresetInstaller::installIfMissing (presets().getFullPathName() + "/", good));
    EXPECT_EQ (listFolder (factory()), juce::StringArray ("A.vlp", "B.vlp"));

    // Once Factory exists, another call with the same files writes nothing and returns false.
    EXPECT_FALSE (FactoryPresetInstaller::installIfMissing (presets().getFullPathName() + "/", good)) << "installed once only";
}

TEST_F (FactoryPresetStartUp, APresetsFolderThatIsNotAnAbsolutePathIsNotWritten)
{
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto before = listFolder (cwd);
    // A relative path and an empty string are both refused. The working directory's listing must
    // be identical before and after.
    EXPECT_FALSE (FactoryPresetInstaller::installIfMissing ("Presets/Stompkin/"));
    EXPECT_FALSE (FactoryPresetInstaller::installIfMissing (""));
    EXPECT_EQ (listFolder (cwd), before);
}
