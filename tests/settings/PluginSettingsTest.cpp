/*
 * Tests that QX_PluginSettings loads, checks, upgrades and saves its XML settings file inside a
 * fresh data root from ScopedDataHome. The fixture writes raw text into the default settings file
 * before a store is built; each test then calls loadSettings or saveSettings and compares the
 * store's fields with the file's exact text or its parsed document. The cases cover first run,
 * upgrades from older versions, rejection of foreign or damaged files, lenient reading of numbers
 * and switches, custom entries, read-only or uncreatable folders, and a settings folder chosen
 * elsewhere.
 */
#include "settings/FileTestSupport.h"
#include "settings/QX_PluginSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using testing_support::ScopedDataHome;
using testing_support::ScopedReadOnlyFolder;
using velmora::QX_PluginSettings;

namespace
{
// The root element name an accepted file must carry exactly, case included; the tests build file
// text around it and compare parsed tag names with it.
const juce::String tag = "VELPLG_1261908785_Plugin_Settings";

class PluginSettingsFile : public ::testing::Test
{
protected:
    /** Writes a settings file in the default place before the store loads. */
    void writeSettings (const juce::String& text)
    {
        ASSERT_TRUE (home.settingsFolder().createDirectory().wasOk());
        // Written without a Unicode header and with "\r\n" line endings, the same endings the
        // store writes, so before-and-after text comparisons measure only what the store changed.
        ASSERT_TRUE (home.settingsFile().replaceWithText (text, false, false, "\r\n"));
    }

    void writeSettingsWithRoot (const juce::String& attributes, const juce::String& children = {})
    {
        // For example, attributes `pluginName="Stompkin"` with no children give the declaration, a
        // newline, then `<tag pluginName="Stompkin"></tag>`.
        writeSettings ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + tag + " " + attributes + ">"
                       + children + "</" + tag + ">\n");
    }

    juce::String fileText() const { return home.settingsFile().loadFileAsString(); }

    std::unique_ptr<juce::XmlElement> fileDocument() const { return juce::parseXML (home.settingsFile()); }

    // Path strings are joined with "/", so the piece "Settings/" gives "<root>/Velmora/Settings/",
    // trailing slash kept as in the store's folder fields.
    juce::String folder (const char* piece) const { return home.root.getFullPathName() + "/Velmora/" + piece; }

    // The values a store keeps when it takes nothing from a file; used both for a first run and
    // for every rejected file.
    void expectDefaults (const QX_PluginSettings& s) const
    {
        EXPECT_EQ (s.presetsFolder, folder ("Presets/Stompkin/"));
        EXPECT_EQ (s.settingsFolder, folder ("Settings/"));
        EXPECT_EQ (s.savedWidth, 960);
        EXPECT_EQ (s.savedHeight, 540);
        EXPECT_FALSE (s.guiSizeSaved);
        EXPECT_EQ (s.loadedSettingsVersion, 3);
        EXPECT_TRUE (s.customSettings.isEmpty());
    }

    // Built anew for each test, so each store reads and writes only this test's tree; the default
    // bank mode is used.
    ScopedDataHome home;
};
} // namespace

TEST_F (PluginSettingsFile, FirstRunCreatesItsFoldersAndWritesTheDefaultsInTheExactLayout)
{
    QX_PluginSettings settings;
    settings.loadSettings();

    // A first load creates Settings and MIDI/Stompkin, while Presets, Samples and IRs get paths
    // but no folders.
    EXPECT_TRUE (home.settingsFolder().isDirectory());
    EXPECT_TRUE (home.velmora().getChildFile ("MIDI/Stompkin").isDirectory());
    for (const auto* notCreated : { "Presets", "Samples", "IRs" })
        EXPECT_FALSE (home.velmora().getChildFile (notCreated).exists()) << notCreated;

    EXPECT_EQ (settings.samplesFolder, folder ("Samples/Stompkin/"));
    EXPECT_EQ (settings.irFilesFolder, folder ("IRs/Stompkin/"));
    EXPECT_EQ (settings.midiMapsFolder, folder ("MIDI/Stompkin/"));
    expectDefaults (settings);

    // With a root this long every path attribute fills its own line.
    const auto r = home.root.getFullPathName();
    // The expected layout only holds while the root is long enough; the assertion stops the test
    // before a short root could let attributes share a line.
    ASSERT_GE (r.length(), 30);
    // Continuation lines start under the tag: its length plus one for "<", then one more space
    // before each name; a 33-character tag gives 35 spaces before "samplesPath".
    const juce::String indent = juce::String::repeatedString (" ", tag.length() + 1);
    // With no custom entries the root is self-closing, and a blank line follows the declaration.
    const juce::String expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
        "<" + tag + " pluginName=\"Stompkin\" settingsVersion=\"3\" presetsPath=\"" + r + "/Velmora/Presets/Stompkin/\"\r\n"
        + indent + " samplesPath=\"" + r + "/Velmora/Samples/Stompkin/\"\r\n"
        + indent + " settingsPath=\"" + r + "/Velmora/Settings/\"\r\n"
        + indent + " irFilesPath=\"" + r + "/Velmora/IRs/Stompkin/\"\r\n"
        + indent + " midiMapsPath=\"" + r + "/Velmora/MIDI/Stompkin/\"\r\n"
        + indent + " newsfeedDisabled=\"0\" usingLegacyParameters=\"0\" guiSizeSaved=\"0\"\r\n"
        + indent + " savedWidth=\"960\" savedHeight=\"540\"/>\r\n";
    EXPECT_EQ (fileText(), expected);
    EXPECT_EQ (testing_support::listFolder (home.settingsFolder()), juce::StringArray ("Stompkin.vls"))
        << "no temporary file is left behind";
}

TEST_F (PluginSettingsFile, OlderFilesAreRewrittenWithTheirValuesAndCurrentOnesAreLeftAlone)
{
    struct Case { const char* version; int loaded; bool rewritten; };
    // A file with no version attribute loads as version 0 and is upgraded like version 2; only
    // version 3 is left byte for byte.
    const Case cases[] = { { "settingsVersion=\"2\"", 2, true }, { "", 0, true }, { "settingsVersion=\"3\"", 3, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version);
        // guiSizeSaved="yes" has to read as true, and samplesPath is left out to check that a
        // missing path takes its default.
        writeSettingsWithRoot (juce::String ("pluginName=\"Stompkin\" ") + c.version
                               + " presetsPath=\"/srv/presets/\" guiSizeSaved=\"yes\" savedWidth=\"1200\" newsfeedDisabled=\"1\"");
        const auto before = fileText();

        QX_PluginSettings settings;
        settings.loadSettings();
        EXPECT_EQ (settings.loadedSettingsVersion, c.loaded);
        EXPECT_EQ (settings.presetsFolder, "/srv/presets/");
        EXPECT_EQ (settings.samplesFolder, folder ("Samples/Stompkin/")) << "a missing path takes its default";
        EXPECT_TRUE (settings.guiSizeSaved);
        EXPECT_TRUE (settings.newsfeedDisabled);
        EXPECT_EQ (settings.savedWidth, 1200);
        EXPECT_EQ (settings.savedHeight, 540);

        if (! c.rewritten)
        {
            EXPECT_EQ (fileText(), before);
            continue;
        }

        // Rewritten files are checked through the parsed document rather than exact text: values
        // carry over, the default fills the missing path and the version becomes 3.
        const auto doc = fileDocument();
        ASSERT_NE (doc, nullptr);
        EXPECT_EQ (doc->getTagName(), tag);
        EXPECT_EQ (doc->getStringAttribute ("settingsVersion"), "3");
        EXPECT_EQ (doc->getStringAttribute ("presetsPath"), "/srv/presets/");
        EXPECT_EQ (doc->getStringAttribute ("samplesPath"), folder ("Samples/Stompkin/"));
        EXPECT_EQ (doc->getStringAttribute ("guiSizeSaved"), "1");
        EXPECT_EQ (doc->getStringAttribute ("newsfeedDisabled"), "1");
        EXPECT_EQ (doc->getStringAttribute ("savedWidth"), "1200");
    }
}

TEST_F (PluginSettingsFile, FilesThatAreNotThisProductsAreIgnoredAndNeverRewritten)
{
    // Version 1 would normally force a rewrite, so an unchanged file proves the whole file was
    // rejected before any upgrade.
    const juce::String values = "settingsVersion=\"1\" savedWidth=\"1200\" presetsPath=\"/srv/presets/\"";
    struct Case { const char* what; juce::String text; };
    // Product name and root tag are compared case-sensitively; unparsable text, empty or binary,
    // falls back to the defaults as well.
    const Case cases[] = {
        { "another product", "<" + tag + " pluginName=\"Fuzzbox\" " + values + "/>" },
        { "product name in other case", "<" + tag + " pluginName=\"stompkin\" " + values + "/>" },
        { "no product name", "<" + tag + " " + values + "/>" },
        { "root tag in other case", "<velplg_1261908785_plugin_settings pluginName=\"Stompkin\" " + values + "/>" },
        { "another root", "<Settings pluginName=\"Stompkin\" " + values + "/>" },
        { "not well-formed", "<" + tag + " pluginName=\"Stompkin\" " + values + ">\n<CUSTOM_SETTINGS a=\"1\">" },
        { "cut off", "<" + tag + " pluginName=\"Stomp" },
        { "cut off before the end of the root tag", "<" + tag + " pluginName=\"Stompkin\" " + values },
        { "empty", "" },
        { "binary", juce::String::fromUTF8 ("\x01\x02VC2!\x7f") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        writeSettings (c.text);
        const auto before = home.settingsFile().loadFileAsString();

        QX_PluginSettings settings;
        settings.loadSettings();
        expectDefaults (settings);
        EXPECT_EQ (home.settingsFile().loadFileAsString(), before);
        // The folder still holds only the one file, so a rejected file is neither moved aside nor
        // copied.
        EXPECT_EQ (testing_support::listFolder (home.settingsFolder()), juce::StringArray ("Stompkin.vls"));
    }
}

TEST_F (PluginSettingsFile, TheOldRootFormIsDeletedAndReplacedByAFreshFile)
{
    // The root tag lacks the leading part of the current tag; although product and version match,
    // the store deletes the file and writes fresh defaults.
    writeSettings ("<1261908785_Plugin_Settings pluginName=\"Stompkin\" settingsVersion=\"3\" savedWidth=\"1200\"/>");

    QX_PluginSettings settings;
    settings.loadSettings();
    expectDefaults (settings);

    const auto doc = fileDocument();
    ASSERT_NE (doc, nullptr);
    EXPECT_EQ (doc->getTagName(), tag);
    EXPECT_EQ (doc->getStringAttribute ("savedWidth"), "960") << "nothing is taken from the old file";
}

TEST_F (PluginSettingsFile, NumbersAndSwitchesAreReadFromTheirLeadingCharacters)
{
    struct Case { const char* attributes; int width; int height; bool guiSizeSaved; };
    // "1024px" reads 1024 from its leading digits, "wide" and "" read 0 while an absent attribute
    // keeps 960 or 540, and "-3" is taken without a range check; switches read true for "True", "
    // y", "yes" and "1" but false for "no" and "2".
    const Case cases[] = {
        { "savedWidth=\"wide\"", 0, 540, false },
        { "savedWidth=\"1024px\" savedHeight=\"-3\"", 1024, -3, false },
        { "savedWidth=\"\" guiSizeSaved=\"True\"", 0, 540, true },
        { "guiSizeSaved=\"  y\"", 960, 540, true },
        { "guiSizeSaved=\"no\"", 960, 540, false },
        { "guiSizeSaved=\"2\"", 960, 540, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        writeSettingsWithRoot (juce::String ("pluginName=\"Stompkin\" settingsVersion=\"3\" ") + c.attributes);
        QX_PluginSettings settings;
        settings.loadSettings();
        EXPECT_EQ (settings.savedWidth, c.width);
        EXPECT_EQ (settings.savedHeight, c.height);
        EXPECT_EQ (settings.guiSizeSaved, c.guiSizeSaved);
    }
}

TEST_F (PluginSettingsFile, CustomSettingsSurviveLoadAndSaveInTheirOrder)
{
    // Only the first list counts; the extra block is looked past.
    writeSettingsWithRoot ("pluginName=\"Stompkin\" settingsVersion=\"2\"",
                           "<Extra_Plugin_Settings x=\"1\"/><CUSTOM_SETTINGS zeta=\"0.5\" alpha=\"2\"/>"
                           "<CUSTOM_SETTINGS ignored=\"7\"/>");

    // Index follows file order, zeta before alpha, so entries are kept unsorted.
    const auto expectEntries = [] (const QX_PluginSettings& s)
    {
        ASSERT_EQ (s.customSettings.size(), 2);
        EXPECT_EQ (s.customSettings[0].name, "zeta");
        EXPECT_EQ (s.customSettings[0].value, 0.5);
        EXPECT_EQ (s.customSettings[0].index, 0);
        EXPECT_EQ (s.customSettings[1].name, "alpha");
        EXPECT_EQ (s.customSettings[1].value, 2.0);
        EXPECT_EQ (s.customSettings[1].index, 1);
    };

    QX_PluginSettings first;
    first.loadSettings(); // version 2: rewritten in the current form
    expectEntries (first);
    // Custom entries become a child element, so the root is no longer self-closing, and the value
    // 2 is written back as "2.0".
    EXPECT_TRUE (fileText().endsWith ("savedHeight=\"540\">\r\n  <CUSTOM_SETTINGS zeta=\"0.5\" alpha=\"2.0\"/>\r\n</" + tag + ">\r\n"))
        << fileText();

    // A later save and a fresh load must keep both the entries and the changed width.
    first.savedWidth = 777;
    first.saveSettings();
    QX_PluginSettings second;
    second.loadSettings();
    expectEntries (second);
    EXPECT_EQ (second.savedWidth, 777);
}

TEST_F (PluginSettingsFile, CustomValuesThatAreNoFiniteNumberSurviveSaveAndLoad)
{
    writeSettingsWithRoot ("pluginName=\"Stompkin\" settingsVersion=\"2\"",
                           "<CUSTOM_SETTINGS a=\"nan\" b=\"inf\" c=\"-inf\" d=\"0.5\"/>");

    // The first load rewrites the version-2 file; the second reads only that rewrite, so the
    // checks cover the written form of nan and the infinities.
    QX_PluginSettings first;
    first.loadSettings(); // version 2: rewritten in the current form
    QX_PluginSettings second;
    second.loadSettings();

    ASSERT_EQ (second.customSettings.size(), 4) << fileText();
    // NaN never compares equal to itself, so it is checked with isnan.
    EXPECT_TRUE (std::isnan (second.customSettings[0].value)) << fileText();
    EXPECT_EQ (second.customSettings[1].value, std::numeric_limits<double>::infinity()) << fileText();
    EXPECT_EQ (second.customSettings[2].value, -std::numeric_limits<double>::infinity()) << fileText();
    EXPECT_EQ (second.customSettings[3].value, 0.5);
}

TEST_F (PluginSettingsFile, AReadOnlySettingsFolderKeepsTheOldFileAndLeavesNoPartialFile)
{
    // Version 1 makes the load attempt a rewrite, exercising the failed-write path before the
    // explicit save.
    writeSettingsWithRoot ("pluginName=\"Stompkin\" settingsVersion=\"1\" savedWidth=\"1200\"");
    const auto before = fileText();

    ScopedReadOnlyFolder readOnly (home.settingsFolder());
    // Skipped where the folder still accepts new files, for example off Linux or when the
    // capabilities could not be dropped.
    if (! readOnly.active)
        GTEST_SKIP() << "this machine cannot make a folder read-only";

    QX_PluginSettings settings;
    settings.loadSettings(); // wants to rewrite the version-1 file
    EXPECT_EQ (settings.savedWidth, 1200) << "the values read stay in force";

    settings.savedWidth = 640;
    settings.saveSettings();
    // Neither the rewrite during load nor the save replaced the file or left a temporary file
    // beside it.
    EXPECT_EQ (fileText(), before);
    EXPECT_EQ (testing_support::listFolder (home.settingsFolder()), juce::StringArray ("Stompkin.vls"));
}

TEST_F (PluginSettingsFile, AFolderThatCannotBeCreatedLeavesTheDefaultsInForce)
{
    // A plain file where the maker's folder should be.
    ASSERT_TRUE (home.velmora().replaceWithText ("not a folder"));

    // Velmora is a plain file, so the Settings folder cannot be made; load and save both fail
    // without disturbing the defaults or that file.
    QX_PluginSettings settings;
    settings.loadSettings();
    settings.saveSettings();
    expectDefaults (settings);
    EXPECT_EQ (home.velmora().loadFileAsString(), "not a folder");
}

TEST_F (PluginSettingsFile, ARelativeSettingsFolderFromTheFileIsNeverWrittenTo)
{
    // The working directory moves into an empty folder so that any write through a relative path
    // would show up there.
    const auto workingFolder = home.root.getChildFile ("cwd");
    ASSERT_TRUE (workingFolder.createDirectory().wasOk());
    const auto previous = juce::File::getCurrentWorkingDirectory();
    workingFolder.setAsCurrentWorkingDirectory();

    // settingsPath="" makes the settings folder relative; the store keeps the empty value but
    // writes nothing through it.
    writeSettingsWithRoot ("pluginName=\"Stompkin\" settingsVersion=\"2\" settingsPath=\"\"");
    const auto before = fileText();
    QX_PluginSettings settings;
    settings.loadSettings();
    settings.saveSettings();
    // Restored before the checks, so later tests see the old working directory even if one of them
    // fails.
    previous.setAsCurrentWorkingDirectory();

    EXPECT_EQ (settings.settingsFolder, "");
    EXPECT_TRUE (testing_support::listFolder (workingFolder).isEmpty());
    EXPECT_EQ (fileText(), before);
}

TEST_F (PluginSettingsFile, ASettingsFolderRemovedWhileRunningIsMadeAgainOnSaveAndLeftoversGoOnLoad)
{
    QX_PluginSettings settings;
    settings.loadSettings();
    settings.guiSizeSaved = true;

    ASSERT_TRUE (home.settingsFolder().deleteRecursively());
    // Saving recreates the deleted folder and writes the pending change.
    EXPECT_TRUE (settings.saveSettings());
    ASSERT_NE (fileDocument(), nullptr);
    EXPECT_EQ (fileDocument()->getStringAttribute ("guiSizeSaved"), "1");

    // What a save killed half way leaves is gone at the next load.
    const auto leftover = home.settingsFolder().getChildFile (".Stompkin.vls.tmp-5e1f");
    // A hidden file named like a temporary save, with content that is not a full document.
    ASSERT_TRUE (leftover.replaceWithText ("<VELPLG_"));
    // Dated two hours back before the next load, which must remove it while still reading the real
    // file.
    ASSERT_TRUE (leftover.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (2)));
    QX_PluginSettings next;
    next.loadSettings();
    EXPECT_FALSE (leftover.exists());
    EXPECT_TRUE (next.guiSizeSaved);
}

// The settings window can move the settings to another folder. The next
// start used to read only the default folder's file, which still named the
// default folder: the choice and everything saved after it were lost.
TEST_F (PluginSettingsFile, AChosenSettingsFolderAndWhatIsSavedThereSurviveARestart)
{
    const auto chosen = home.root.getChildFile ("My Settings/");
    ASSERT_TRUE (chosen.createDirectory().wasOk());
    {
        QX_PluginSettings settings;
        settings.loadSettings();
        // The chosen folder is stored with a trailing slash, like the default folder fields.
        settings.settingsFolder = chosen.getFullPathName() + "/";
        ASSERT_TRUE (settings.saveSettings());
        settings.guiSizeSaved = true; // a setting saved after the move
        settings.savedWidth = 1111;
        ASSERT_TRUE (settings.saveSettings());
    }

    // A restart reads the default file first; it names the chosen folder, whose file supplies the
    // values saved after the move.
    QX_PluginSettings restarted;
    restarted.loadSettings();
    EXPECT_EQ (restarted.settingsFolder, chosen.getFullPathName() + "/");
    EXPECT_TRUE (restarted.guiSizeSaved);
    EXPECT_EQ (restarted.savedWidth, 1111);

    // Both files are whole documents of this product.
    for (const auto& file : { home.settingsFile(), chosen.getChildFile ("Stompkin.vls") })
    {
        SCOPED_TRACE (file.getFullPathName());
        const auto document = juce::parseXML (file);
        ASSERT_NE (document, nullptr);
        EXPECT_EQ (document->getTagName(), tag);
        EXPECT_EQ (document->getStringAttribute ("settingsPath"), chosen.getFullPathName() + "/");
    }

    // Without the chosen folder's file the default file's copy is used.
    ASSERT_TRUE (chosen.getChildFile ("Stompkin.vls").deleteFile());
    // The default file's copy already holds 1111, so each save after the move updated both files.
    QX_PluginSettings withoutIt;
    withoutIt.loadSettings();
    EXPECT_EQ (withoutIt.savedWidth, 1111);
}
