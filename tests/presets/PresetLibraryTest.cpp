/*
 * Tests the preset library end to end: saving through the save dialog, deleting with a
 * confirmation and picking the next selection, reloading, randomizing, matching the menu to a
 * restored state, the saved file format, and loading damaged or odd files. Each test drives the
 * fixture's processor, menu, scripted dialogs and library. It then checks the files in the presets
 * folder, the menu text and selection, and the processor's session state. The scripted dialogs
 * return a preset file (fileToChoose) or answers queued beforehand, and record every question and
 * error for the test to inspect. After each selection, save or delete, the tests call
 * deliverMessages before checking any result.
 */
#include "shell/ParameterTable.h"
#include "presets/PresetTestSupport.h"

#include "io/XmlTextReader.h"
#include "presets/FactoryPresetBank.h"

#include <algorithm>
#include <fstream>
#include <array>
#include <functional>

using testing_support::PresetFixture;

namespace
{
// Adds a standard three-preset start and whole-sound read and write helpers to the shared fixture.
class PresetLibrary : public PresetFixture
{
protected:
    /** Three presets A, B, C with Sustain 0.1, 0.2, 0.3, listed and with A loaded by selection. */
    void threePresetsWithALoaded()
    {
        // The Sustain value each file holds is what sustain() later reads, so each preset gives a
        // distinct sound: 0.1, 0.2 or 0.3.
        writePreset ("A.vlp", 0.1f);
        writePreset ("B.vlp", 0.2f);
        writePreset ("C.vlp", 0.3f);
        // Files are listed only after a rescan, so the three writes must come first.
        library.rescanPresets();
        processor.session().setCurrentPresetIndex ((int) (5.0f)); // anything else, so selecting A loads it
        // With no path and no text, nothing from an earlier state can point the menu at a preset
        // before position 0 is chosen.
        processor.session().setPresetPath ("");
        menu.setText ("", juce::dontSendNotification);
        menu.selectPosition (0);
        deliverMessages();
        // Both checks confirm that the selection really loaded A: its sound, and the session index
        // set to its position.
        ASSERT_FLOAT_EQ (sustain(), 0.1f);
        ASSERT_EQ ((float) processor.session().currentPresetIndex(), 0.0f);
    }

    // Reads every parameter's normalised value in index order, so whole sounds can be compared
    // with one equality check.
    std::array<float, velmora::ParameterTable::count> values() const
    {
        std::array<float, velmora::ParameterTable::count> v {};
        for (int i = 0; i < velmora::ParameterTable::count; ++i)
            v[(size_t) i] = processor.parameter (i).getValue();
        return v;
    }

    // Writes every parameter in index order through the host-notifying setter; v must hold one
    // value per table entry.
    void setValues (const std::array<float, velmora::ParameterTable::count>& v)
    {
        for (int i = 0; i < velmora::ParameterTable::count; ++i)
            processor.parameter (i).setValueNotifyingHost (v[(size_t) i]);
    }
};
} // namespace

// Checks that saving suggests a User file named after the shown text, and that the saved copy, not
// the factory preset it shares a name with, ends up selected.
TEST_F (PresetLibrary, SavingSuggestsTheShownNameInUserWritesTheSoundAndSelectsTheSavedFile)
{
    // A factory Fuzz listed before the user's copy, loaded and then modified.
    writePreset ("Factory/Fuzz.vlp", 0.1f);
    writePreset ("Factory/Other.vlp", 0.2f);
    library.rescanPresets();
    // Position 0 is the factory Fuzz, since the listing puts Factory entries before the rest.
    menu.selectPosition (0);
    deliverMessages();
    // The dist parameter is the one stored under the "Sustain" key, as the 0.77 checked in the
    // saved file shows.
    processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.77f);
    processor.session().setPresetModified (true);
    library.markPresetModified (true);
    // The spaces and the modified mark around the name must both be dropped to give the suggested
    // "User/Fuzz.vlp".
    menu.setText (" Fuzz* ", juce::dontSendNotification);

    const auto target = presets().getChildFile ("User/Fuzz.vlp");
    // The test creates the User folder itself so that the chosen target's parent exists before the
    // save.
    ASSERT_TRUE (target.getParentDirectory().createDirectory().wasOk());
    dialogs.fileToChoose = target;
    library.savePresetAs();
    deliverMessages();

    EXPECT_EQ (dialogs.saveTitle, "Save Preset");
    EXPECT_EQ (dialogs.filePattern, "*.vlp");
    EXPECT_EQ (dialogs.suggestedFile, target);
    EXPECT_TRUE (dialogs.errors.empty());

    EXPECT_FALSE (modified());
    EXPECT_EQ (menu.getText(), "Fuzz");
    // The listing now holds both Fuzz entries. The factory one stays at position 0 and the new
    // user file is appended at position 2.
    EXPECT_EQ (menu.presetNames.joinIntoString (","), "Fuzz,Other,Fuzz");
    EXPECT_EQ (menu.currentIndex, 2) << "the user's copy, not the factory preset of the same name";
    EXPECT_EQ (processor.session().currentPresetName(), "Fuzz");
    EXPECT_EQ (processor.session().currentPresetPath(), "User/Fuzz.vlp");

    // Reads the file back to confirm the name attribute and that the modified sound, not the
    // factory one, was written.
    const auto saved = velmora::XmlTextReader::parseFile (target);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("presetName"), "Fuzz");
    EXPECT_FLOAT_EQ ((float) saved->getDoubleAttribute ("Sustain"), 0.77f);
}

// Checks that a cancelled save dialog leaves the mark, the menu text and the User folder
// untouched.
TEST_F (PresetLibrary, CancellingTheSaveDialogChangesNothing)
{
    threePresetsWithALoaded();
    processor.session().setPresetModified (true);
    library.markPresetModified (true);

    // An empty File is how the scripted dialog reports a cancel.
    dialogs.fileToChoose = juce::File();
    library.savePresetAs();
    deliverMessages();

    // The suggestion comes from the shown text "A*" with the mark removed, placed in User even
    // though A lives at the top level.
    EXPECT_EQ (dialogs.suggestedFile, presets().getChildFile ("User/A.vlp"));
    EXPECT_TRUE (modified());
    EXPECT_EQ (menu.getText(), "A*");
    EXPECT_EQ (testing_support::listFolder (presets().getChildFile ("User")), juce::StringArray());
}

// Checks that a preset saved outside the presets tree is named in the bar but not selected, and
// that the sound stays as it was.
TEST_F (PresetLibrary, SavingOutsideThePresetsFolderShowsTheNameWithNothingSelectedAndKeepsTheSound)
{
    threePresetsWithALoaded();
    processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.66f);

    // The home root lies outside the presets folder, so this target can never match a listed
    // preset.
    const auto outside = home.root.getChildFile ("Elsewhere/Mine.vlp");
    ASSERT_TRUE (outside.getParentDirectory().createDirectory().wasOk());
    dialogs.fileToChoose = outside;
    library.savePresetAs();
    deliverMessages();

    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_EQ (menu.currentIndex, -1) << "no listed preset is the saved one";
    EXPECT_EQ (menu.getText(), "Mine");
    // An empty session path means no listed preset is the loaded one, which is what later lets
    // delete do nothing.
    EXPECT_EQ (processor.session().currentPresetPath(), "");
    EXPECT_FLOAT_EQ (sustain(), 0.66f);

    // Nothing is selected, so delete has nothing to remove.
    library.deleteCurrentPreset();
    EXPECT_TRUE (dialogs.questions.empty());
}

// Checks the overwrite question for a name typed without the extension, and that a new name simply
// gets ".vlp" added.
TEST_F (PresetLibrary, ANameTypedWithoutTheExtensionIsSavedAsAPresetAndNeverReplacesOneUnasked)
{
    threePresetsWithALoaded();
    processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.44f);

    // "B" typed in the dialog: B.vlp exists, and the dialog only warned about "B".
    dialogs.fileToChoose = presets().getChildFile ("B");
    // Declining the overwrite must leave B.vlp's Sustain at 0.2, which the parse after the save
    // confirms.
    dialogs.answers = { false };
    library.savePresetAs();
    // Only one question is recorded, because the library checks "B.vlp" itself even though the
    // dialog only knew "B".
    ASSERT_EQ (dialogs.questions.size(), 1u);
    EXPECT_EQ (dialogs.questions[0].title, "Save Preset");
    EXPECT_FLOAT_EQ ((float) velmora::XmlTextReader::parseFile (presets().getChildFile ("B.vlp"))->getDoubleAttribute ("Sustain"), 0.2f);

    // Accepting replaces B.vlp with the current sound, so its Sustain becomes 0.44.
    dialogs.answers = { true };
    library.savePresetAs();
    EXPECT_FLOAT_EQ ((float) velmora::XmlTextReader::parseFile (presets().getChildFile ("B.vlp"))->getDoubleAttribute ("Sustain"), 0.44f);

    // A new name simply gets the extension.
    dialogs.fileToChoose = presets().getChildFile ("Mine");
    library.savePresetAs();
    deliverMessages();
    EXPECT_FALSE (presets().getChildFile ("Mine").exists());
    EXPECT_TRUE (presets().getChildFile ("Mine.vlp").existsAsFile());
    EXPECT_EQ (menu.getText(), "Mine");
    // Still two questions: the new file "Mine.vlp" did not exist, so nothing was asked before
    // writing it.
    EXPECT_EQ (dialogs.questions.size(), 2u);
}

// Checks that failed writes leave the existing file, the modified mark and the name unchanged, and
// that each failure is reported.
TEST_F (PresetLibrary, AFailedSaveKeepsTheOldFileAndTheMarkAndTellsTheUser)
{
    const auto existing = writePreset ("User/Fuzz.vlp", 0.1f);
    library.rescanPresets();
    menu.selectPosition (0);
    deliverMessages();
    // Sets the name explicitly so that the name check after the failed saves has a known value to
    // compare with.
    processor.session().setPresetName ("Fuzz");
    processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.9f);
    processor.session().setPresetModified (true);
    library.markPresetModified (true);
    // The file's text before the attempts; the same text must still be there afterwards.
    const auto before = existing.loadFileAsString();

    {
        // The folder is read-only only inside this block; leaving the block restores it so later
        // cleanup can remove the files.
        testing_support::ScopedReadOnlyFolder readOnly (existing.getParentDirectory());
        if (! readOnly.active)
            GTEST_SKIP() << "the folder still accepts files";

        // One save over the existing file and one to a new name; both must fail and both must
        // report an error.
        for (const auto* name : { "Fuzz.vlp", "New.vlp" })
        {
            SCOPED_TRACE (name);
            dialogs.fileToChoose = existing.getSiblingFile (name);
            library.savePresetAs();
            deliverMessages();
        }
    }

    EXPECT_EQ (existing.loadFileAsString(), before);
    EXPECT_FALSE (existing.getSiblingFile ("New.vlp").exists());
    EXPECT_EQ (testing_support::listFolder (existing.getParentDirectory()), juce::StringArray ("Fuzz.vlp"));
    EXPECT_TRUE (modified());
    EXPECT_EQ (menu.getText(), "Fuzz*");
    EXPECT_EQ (processor.session().currentPresetName(), "Fuzz");
    ASSERT_EQ (dialogs.errors.size(), 2u);
    EXPECT_EQ (dialogs.errors[0].title, "Save Preset");
    // The second error must name the full path of the file that could not be created.
    EXPECT_TRUE (dialogs.errors[1].message.contains (existing.getSiblingFile ("New.vlp").getFullPathName()));
}

// What the save dialog hands over is checked before anything is written. A
// blank name made a file the menu showed as an empty line, a leading dot one
// it never listed, and a name the file system cannot hold failed with advice
// about folder permissions.
TEST_F (PresetLibrary, NamesThatCannotBePresetsAreRefusedWithTheReasonAndNothingIsWritten)
{
    // Checks that each refused name gives one error naming the reason, writes no file, and keeps
    // the mark and menu text.
    threePresetsWithALoaded();
    processor.session().setPresetModified (true);
    library.markPresetModified (true);
    const auto user = presets().getChildFile ("User");
    ASSERT_TRUE (user.createDirectory().wasOk());

    struct Case
    {
        juce::String chosenName;
        juce::StringArray reasonWords;
    };
    // The 252 x's plus ".vlp" make 256 bytes, one over the 255-byte limit. The 300 a's are too
    // long even before the extension is added.
    const Case cases[] = {
        { "   .vlp", { "empty" } },
        { "   ", { "empty" } },
        { ".Fuzz.vlp", { "start with", "." } },
        { juce::String::repeatedString ("x", 252) + ".vlp", { "too long", "255" } }, // one byte more than a name holds
        { juce::String::repeatedString ("a", 300), { "too long", "255" } },          // typed without the extension
        { "Tab\tName.vlp", { "control characters" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosenName.substring (0, 12));
        // Errors are cleared per case so that the single-error check applies to this name alone.
        dialogs.errors.clear();
        dialogs.fileToChoose = user.getChildFile (c.chosenName);
        library.savePresetAs();
        deliverMessages();

        ASSERT_EQ (dialogs.errors.size(), 1u);
        EXPECT_EQ (dialogs.errors[0].title, "Save Preset");
        for (const auto& word : c.reasonWords)
            EXPECT_TRUE (dialogs.errors[0].message.contains (word)) << dialogs.errors[0].message;
        // The folder is writable here, so the permission advice must not appear in the error.
        EXPECT_FALSE (dialogs.errors[0].message.contains ("you may write")) << "the folder is not the problem";
        EXPECT_EQ (testing_support::listFolder (user), juce::StringArray());
        EXPECT_TRUE (modified());
        EXPECT_EQ (menu.getText(), "A*");
    }
}

// Checks that valid names save without error, including one that fills the 255-byte limit exactly,
// and that each becomes the shown and session name.
TEST_F (PresetLibrary, AnyNameAFileCanHoldIsSavedUpToItsLastByte)
{
    const auto user = presets().getChildFile ("User");
    ASSERT_TRUE (user.createDirectory().wasOk());
    // 251 x's plus the 4 bytes of ".vlp" make exactly 255 bytes.
    const juce::String names[] = {
        juce::CharPointer_UTF8 ("Fuzz \xe2\x98\xa0 \xe6\x97\xa5\xe6\x9c\xac"),
        "AC-DC crunch",
        juce::String::repeatedString ("x", 251), // with ".vlp" the 255 bytes a name holds
    };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name.substring (0, 12));
        dialogs.fileToChoose = user.getChildFile (name + ".vlp");
        library.savePresetAs();
        deliverMessages();

        // The message is printed only when there is one; with no errors, back() would have no
        // element to return.
        EXPECT_TRUE (dialogs.errors.empty()) << (dialogs.errors.empty() ? "" : dialogs.errors.back().message);
        EXPECT_TRUE (user.getChildFile (name + ".vlp").existsAsFile());
        EXPECT_EQ (menu.getText(), name);
        EXPECT_EQ (processor.session().currentPresetName(), name);
    }
}

// A new user's first save: the dialog opens in "User", which the browser
// cannot create, so the folder must be there however it went missing.
TEST (PresetLibraryFirstSave, WorksOnAFreshDataFolderAndAfterTheFoldersWereRemoved)
{
    // Builds its own processor, menu and library on a fresh data home instead of using the
    // fixture, so the factory setup runs as on a first start.
    testing_support::ScopedDataHome home; // fresh: the processor writes the factory bank
    StompkinAudioProcessor processor;
    testing_support::ScriptedDialogs dialogs;
    velmora::QX_PresetMenu menu { dialogs };
    velmora::PresetLibrary library { processor, menu, dialogs };
    library.rescanPresets();
    library.syncPresetMenu(); // as the editor opens

    const auto user = home.presetsFolder().getChildFile ("User");
    EXPECT_TRUE (user.isDirectory()) << "made when the presets tree is set up";

    struct Case
    {
        const char* what;
        std::function<void()> breakTree;
        // An empty chosen file makes the dialog accept its suggestion instead of returning a file.
        juce::File chosen; // File(): the file the dialog suggests
        juce::File expected;
    };
    // The first two cases accept the suggested User/My Fuzz.vlp. The third chooses a subfolder
    // that is removed before the save writes, so the library must recreate it.
    const Case cases[] = {
        { "fresh install, suggestion accepted", [] {}, {}, user.getChildFile ("My Fuzz.vlp") },
        { "User removed before the dialog opens", [&] { user.deleteRecursively(); }, {}, user.getChildFile ("My Fuzz.vlp") },
        { "chosen folder removed while the dialog was open", [&] { user.getChildFile ("Live").deleteRecursively(); },
          user.getChildFile ("Live/Gig Lead.vlp"), user.getChildFile ("Live/Gig Lead.vlp") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Removes the expected file so that each case's existsAsFile check proves this save wrote
        // it.
        c.expected.deleteFile();
        c.breakTree();
        dialogs.acceptSuggestion = c.chosen == juce::File();
        dialogs.fileToChoose = c.chosen;
        processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.8f);
        menu.setText ("My Fuzz*", juce::dontSendNotification); // the dialog offers the shown name
        library.savePresetAs();
        // Without the fixture's deliverMessages, the test drains the system message queue itself
        // until nothing is left.
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}

        EXPECT_TRUE (dialogs.errors.empty()) << (dialogs.errors.empty() ? "" : dialogs.errors.back().message);
        if (dialogs.acceptSuggestion)
        {
            EXPECT_EQ (dialogs.suggestedFile, c.expected);
        }
        ASSERT_TRUE (c.expected.existsAsFile());
        EXPECT_EQ (menu.getText(), c.expected.getFileNameWithoutExtension());
        // The saved file must be the one selected, checked by full path rather than by name.
        EXPECT_EQ (menu.pathAt (menu.currentIndex), c.expected.getFullPathName());
        dialogs.errors.clear();
    }
}

// Checks the delete prompt, and that after a confirmed delete the previous entry is selected
// (wrapping to the last) and loaded unmodified.
TEST_F (PresetLibrary, DeletingAsksThenSelectsByThePreviousRule)
{
    struct Case { int selected; bool ok; const char* remaining; const char* selectedAfter; };
    const Case cases[] = {
        { 0, true, "B,C", "C" }, // the first: wraps to the last remaining
        { 1, true, "A,C", "A" },
        { 2, true, "A,B", "B" },
        { 1, false, "A,B,C", "B" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.selected);
        // Deleting the whole presets folder lets each case start again from exactly A, B and C.
        presets().deleteRecursively();
        threePresetsWithALoaded();
        menu.selectPosition (c.selected);
        deliverMessages();
        processor.session().setPresetModified (true);
        dialogs.questions.clear();
        dialogs.answers = { c.ok };

        library.deleteCurrentPreset();
        deliverMessages();

        // Position 0 maps to "A", 1 to "B" and 2 to "C", matching the files written by the helper.
        const auto name = juce::String::charToString ((juce::juce_wchar) ('A' + c.selected));
        ASSERT_EQ (dialogs.questions.size(), 1u);
        EXPECT_EQ (dialogs.questions[0].title, "Delete preset");
        EXPECT_EQ (dialogs.questions[0].message, "Do you want to permanently delete " + name + "?");
        EXPECT_EQ (presets().getChildFile (name + ".vlp").exists(), ! c.ok);
        EXPECT_EQ (menu.presetNames.joinIntoString (","), c.remaining);
        EXPECT_EQ (menu.getText(), c.selectedAfter);
        // After a delete the newly loaded preset is unmodified; after a cancel the earlier mark is
        // still set.
        EXPECT_EQ (modified(), ! c.ok) << "the preset loaded after the deletion is unmodified";
    }
}

// A deleted factory preset comes back only through "Restore factory
// presets", so its prompt says so; other presets keep the plain question.
TEST_F (PresetLibrary, DeletingAFactoryPresetSaysItIsOneAndHowToBringItBack)
{
    // Takes the file name from the factory bank so that the test matches whatever the bank's first
    // file is called.
    const auto bankName = velmora::FactoryPresetBank::files().front().fileName; // "00 - INIT.vlp"
    writePreset ("Factory/" + bankName, 0.1f);
    writePreset ("Factory/Mine.vlp", 0.2f);        // the user's own file in that folder
    writePreset ("User/" + bankName, 0.3f);        // a copy under the factory name
    library.rescanPresets();

    struct Case
    {
        juce::String path;
        bool factory;
    };
    // Only a bank file in the Factory folder counts as factory. Mine.vlp in that folder and the
    // User copy with the bank's name both get the plain question.
    const Case cases[] = { { "Factory/" + bankName, true }, { "Factory/Mine.vlp", false }, { "User/" + bankName, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        menu.selectPosition (menu.positionOf (presets().getChildFile (c.path)));
        deliverMessages();
        dialogs.questions.clear();
        // Every case declines, so the file must still exist afterwards, as the last check shows.
        dialogs.answers = { false };

        library.deleteCurrentPreset();

        ASSERT_EQ (dialogs.questions.size(), 1u);
        const auto& question = dialogs.questions[0];
        const auto name = presets().getChildFile (c.path).getFileNameWithoutExtension();
        EXPECT_TRUE (question.message.contains (name));
        EXPECT_EQ (question.title.containsIgnoreCase ("factory"), c.factory) << question.title;
        EXPECT_EQ (question.message.contains ("factory preset"), c.factory) << question.message;
        EXPECT_EQ (question.message.contains ("Restore factory presets"), c.factory) << question.message;
        EXPECT_TRUE (presets().getChildFile (c.path).existsAsFile()) << "cancelled";
    }
}

// Checks that with no presets listed and nothing selected, delete asks no question.
TEST_F (PresetLibrary, DeletingWithNothingSelectedAsksNothing)
{
    library.rescanPresets();
    library.deleteCurrentPreset();
    EXPECT_TRUE (dialogs.questions.empty());
}

// Checks that reselecting the loaded position keeps the edited sound, and that reload asks first
// and loads the file again only if the user agrees.
TEST_F (PresetLibrary, ReloadLoadsTheSelectedPresetAgainWhileReselectingDoesNot)
{
    threePresetsWithALoaded();
    processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.9f);
    processor.session().setPresetModified (true);
    library.markPresetModified (true);

    // Selecting the loaded position again (through a changed text) does not reload.
    menu.selectPosition (0);
    deliverMessages();
    EXPECT_FLOAT_EQ (sustain(), 0.9f);

    // The mark is set again before reload, so that reload has a modified sound to ask about.
    library.markPresetModified (true);
    // Declining the reload keeps the sound at 0.9 and the "A*" mark.
    dialogs.answers = { false };
    library.reloadCurrentPreset();
    deliverMessages();
    EXPECT_FLOAT_EQ (sustain(), 0.9f);
    EXPECT_TRUE (modified());
    EXPECT_EQ (menu.getText(), "A*");

    dialogs.answers = { true };
    library.reloadCurrentPreset();
    deliverMessages();
    // Two questions in all: the declined one and the accepted one.
    ASSERT_EQ (dialogs.questions.size(), 2u);
    EXPECT_TRUE (dialogs.questions[1].message.isNotEmpty());
    EXPECT_FLOAT_EQ (sustain(), 0.1f);
    EXPECT_FALSE (modified());
    EXPECT_FALSE (menu.showsModified);
    EXPECT_EQ (menu.getText(), "A");
}

// Checks that randomize changes only the unlocked dist, tonelo and level parameters, and marks the
// preset modified.
TEST_F (PresetLibrary, RandomizeChangesOnlyUnlockedKnobsWithOneDrawPerParameter)
{
    threePresetsWithALoaded();
    // Distinct start values, so any parameter that randomize changed shows up in the comparison.
    const std::array<float, velmora::ParameterTable::count> start { 0.9f, 0.11f, 0.12f, 0.13f, 0.3f, 0.7f, 0.6f, 0.4f, 1.0f };

    // The numbers a generator with this seed hands out, one per parameter in index order.
    constexpr juce::int64 seed = 0x5eed;
    // The draws come from a generator with the same seed as the one handed to randomize. Expecting
    // draws[i] for parameter i checks that randomize takes one draw for every parameter, locked or
    // not. For example, with dist and level locked, tonelo must still receive the draw at its own
    // index.
    std::array<float, velmora::ParameterTable::count> draws {};
    juce::Random reference (seed);
    for (auto& d : draws)
        d = reference.nextFloat();

    struct Case { std::vector<int> locked; };
    const Case cases[] = { { {} }, { { velmora::ParameterTable::tonelo } }, { { velmora::ParameterTable::dist, velmora::ParameterTable::level } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.locked.size());
        setValues (start);
        // Clears the locks left by the previous case before this case sets its own.
        processor.session().unlockAll();
        for (auto index : c.locked)
            processor.session().setLocked (index, true);
        processor.session().setPresetModified (false);
        // Clearing the mark first means the modified check afterwards proves that randomize set
        // it.
        library.markPresetModified (false);

        juce::Random random (seed);
        library.randomizeParameters (random);

        const auto after = values();
        for (int i = 0; i < velmora::ParameterTable::count; ++i)
        {
            const auto knob = i == velmora::ParameterTable::dist || i == velmora::ParameterTable::tonelo
                              || i == velmora::ParameterTable::level;
            const auto locked = std::find (c.locked.begin(), c.locked.end(), i) != c.locked.end();
            EXPECT_EQ (after[(size_t) i], knob && ! locked ? draws[(size_t) i] : start[(size_t) i]) << "parameter " << i;
        }
        EXPECT_TRUE (modified());
        EXPECT_EQ (menu.getText(), "A*");
    }
}

// Checks the exact text layout of a saved preset, its attribute order, and that loading it back
// restores the sound except for the HQ parameter.
TEST_F (PresetLibrary, ASavedPresetIsPlainXmlAndLoadsBackToTheSameSound)
{
    threePresetsWithALoaded();
    const std::array<float, velmora::ParameterTable::count> sound { 0.0f, 0.123456789f, 0.987654f, 0.3333333f, 0.25f, 0.8125f, 0.5f, 0.0625f, 1.0f };
    setValues (sound);
    // An editor size set before saving must still read 1234 after the preset is loaded back.
    processor.session().setLastEditorSize (1234, 900);

    const auto file = presets().getChildFile ("User/Round Trip.vlp");
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    dialogs.fileToChoose = file;
    library.savePresetAs();
    deliverMessages();

    // The text: declaration, "\r\n" line ends, attributes wrapped once a line passes 60 columns.
    const auto text = file.loadFileAsString();
    ASSERT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Stompkin_Preset "));
    // With every "\r\n" removed, no lone line feed or carriage return may remain.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfChar ('\n'), -1);
    EXPECT_EQ (text.replace ("\r\n", "").indexOfChar ('\r'), -1);
    juce::StringArray lines;
    // Splits the text at line ends, treating quoted values as whole tokens so their contents are
    // never split.
    lines.addTokens (text.substring (text.indexOf ("<Stompkin_Preset")).trimEnd(), "\r\n", "\"");
    lines.removeEmptyStrings();
    ASSERT_GT (lines.size(), 2);
    // Sixteen spaces line up with "<Stompkin_Preset", which is 16 characters long, so
    // substring(16) drops either the element name or the indent.
    const auto indent = juce::String::repeatedString (" ", 16); // under the first attribute
    for (int i = 0; i < lines.size(); ++i)
    {
        SCOPED_TRACE (lines[i]);
        EXPECT_TRUE (lines[i].startsWith (i == 0 ? "<Stompkin_Preset" : indent));
        const auto attributes = lines[i].substring (16);
        if (i + 1 < lines.size())
        {
            EXPECT_GT (attributes.length(), 60); // broken only once the attributes pass 60 columns
        }
        // Without its last attribute, no line may pass 60 columns, so a line breaks at the first
        // attribute that crosses the limit.
        EXPECT_LE (attributes.upToLastOccurrenceOf (" ", false, false).length(), 60); // and at the first chance
    }

    const auto document = velmora::XmlTextReader::parseFile (file);
    ASSERT_NE (document, nullptr);
    juce::StringArray names;
    for (int i = 0; i < document->getNumAttributes(); ++i)
        names.add (document->getAttributeName (i));
    // The version attributes come first, then every parameter under its state key in table order.
    juce::StringArray savedKeys { "presetName", "majorVersion", "minorVersion", "revisionVersion" };
    for (const auto& spec : velmora::ParameterTable::specs())
        savedKeys.add (spec.stateKey); // every parameter under its state key, in table order
    EXPECT_EQ (names, savedKeys);
    EXPECT_EQ (document->getStringAttribute ("presetName"), "Round Trip");
    EXPECT_EQ (document->getIntAttribute ("majorVersion"), 1);
    EXPECT_EQ (document->getIntAttribute ("minorVersion"), 3);
    EXPECT_EQ (document->getNumChildElements(), 0);

    // Back through the menu: another preset, then the saved one.
    const auto savedPosition = menu.presetNames.indexOf ("Round Trip");
    ASSERT_GE (savedPosition, 0);
    menu.selectPosition (0);
    deliverMessages();
    ASSERT_FLOAT_EQ (sustain(), 0.1f);
    // HQ is switched off before the saved preset is loaded, so the load can be seen to leave it
    // alone.
    processor.parameter (velmora::ParameterTable::hq).setValueNotifyingHost (0.0f);
    menu.selectPosition (savedPosition);
    deliverMessages();

    auto expected = sound;
    expected[velmora::ParameterTable::hq] = 0.0f; // presets never switch HQ
    EXPECT_EQ (values(), expected);
    EXPECT_EQ (processor.session().currentPresetName(), "Round Trip");
    EXPECT_EQ (processor.session().lastEditorWidth(), 1234);
}

// Checks that, for a state without a path, syncing finds the preset by name, selects the first
// match, and sets the index and mark without loading.
TEST_F (PresetLibrary, SynchronisingFindsANameOnlyPresetByNameAndShowsTheMarkAgain)
{
    writePreset ("Factory/00 - INIT.vlp", 0.5f);
    writePreset ("Factory/Fuzz.vlp", 0.1f);
    writePreset ("User/Fuzz.vlp", 0.2f);
    writePreset ("User/Lead.vlp", 0.3f);

    struct Case { float index; const char* name; bool modified; const char* lookedFor; int position; const char* text; };
    // Index 0 with an empty name picks the preset at position 0. A name not in the list gives
    // position -1 and sets the stored index to -1.
    const Case cases[] = {
        { 0.0f, "", true, "00 - INIT", 0, "00 - INIT" }, // the start-up case never shows the mark
        { 3.0f, "Fuzz", true, "Fuzz", 1, "Fuzz*" },      // the first of two with that name
        { 0.0f, "Lead", false, "Lead", 3, "Lead" },
        { 2.0f, "Gone", false, "Gone", -1, "Gone" },     // not listed: nothing selected
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        library.rescanPresets();
        // The float index is cast to the int the session stores.
        processor.session().setCurrentPresetIndex ((int) (c.index));
        processor.session().setPresetName (c.name);
        processor.session().setPresetPath (""); // a state of an older version
        processor.session().setPresetModified (c.modified);
        const auto sustainBefore = sustain();

        // syncPresetMenu returns the name it looked for, which for the start-up case is the name
        // found at index 0.
        EXPECT_EQ (library.syncPresetMenu(), c.lookedFor);
        deliverMessages();

        EXPECT_EQ ((float) processor.session().currentPresetIndex(), (float) c.position);
        EXPECT_EQ (menu.currentIndex, c.position);
        EXPECT_EQ (menu.getText(), c.text);
        EXPECT_FLOAT_EQ (sustain(), sustainBefore); // finding is not loading
    }
}

// The user's copy of a factory preset shares its name. Found by name, the
// copy's save selected the factory file and delete then removed that.
TEST_F (PresetLibrary, DeleteAfterSavingACopyOfAFactoryPresetRemovesTheCopy)
{
    writePreset ("Factory/01 - Clean Boost.vlp", 0.1f);
    const auto factory = writePreset ("Factory/03 - Classic Lead.vlp", 0.3f);
    library.rescanPresets();
    menu.selectPosition (1);
    deliverMessages();
    ASSERT_FLOAT_EQ (sustain(), 0.3f);

    const auto copy = presets().getChildFile ("User/03 - Classic Lead.vlp");
    // Accepting the suggestion saves to User/03 - Classic Lead.vlp, since the shown name is that
    // of the loaded factory preset.
    dialogs.acceptSuggestion = true;
    library.savePresetAs();
    deliverMessages();
    ASSERT_TRUE (copy.existsAsFile());
    EXPECT_EQ (menu.pathAt (menu.currentIndex), copy.getFullPathName());

    dialogs.answers = { true };
    library.deleteCurrentPreset();
    deliverMessages();

    EXPECT_FALSE (copy.exists());
    EXPECT_TRUE (factory.existsAsFile());
}

// A restored project names its preset by file: of two presets called
// "Same", delete after a restart removes the one that was loaded.
TEST_F (PresetLibrary, AfterARestartTheLoadedPresetIsTheSameFileEvenWhenTwoShareItsName)
{
    // Two presets named "Same" in different folders; position 1 is the one in Dup2.
    const auto first = writePreset ("User/Dup1/Same.vlp", 0.1f);
    const auto second = writePreset ("User/Dup2/Same.vlp", 0.2f);
    library.rescanPresets();
    menu.selectPosition (1);
    deliverMessages();
    ASSERT_FLOAT_EQ (sustain(), 0.2f);

    juce::MemoryBlock state;
    // The saved state must carry the loaded file's path, so that the restored processor can pick
    // the same file.
    processor.getStateInformation (state);

    // The restart: a new processor restores the project, a new editor opens.
    StompkinAudioProcessor restarted;
    restarted.setStateInformation (state.getData(), (int) state.getSize());
    velmora::QX_PresetMenu restartedMenu { dialogs };
    velmora::PresetLibrary restartedLibrary { restarted, restartedMenu, dialogs };
    // The new library's rescan and sync stand in for a newly opened editor finding the restored
    // preset.
    restartedLibrary.rescanPresets();
    restartedLibrary.syncPresetMenu();
    deliverMessages();
    EXPECT_EQ (restartedMenu.pathAt (restartedMenu.currentIndex), second.getFullPathName());

    dialogs.answers = { true };
    restartedLibrary.deleteCurrentPreset();
    deliverMessages();
    // Only the Dup2 file may go; the Dup1 file of the same name must survive.
    EXPECT_TRUE (first.existsAsFile());
    EXPECT_FALSE (second.exists());
}

// Checks that a restored path which does not match a listed file selects nothing, shows the stored
// name, and leaves delete inert.
TEST_F (PresetLibrary, ARestoredPresetThatIsNotListedSelectsNothing)
{
    writePreset ("Factory/01 - Clean Boost.vlp", 0.1f);
    writePreset ("User/Lead.vlp", 0.3f);
    library.rescanPresets();

    struct Case { const char* name; const char* path; bool modified; int position; const char* text; };
    // A path to a missing file must not fall back to another preset. A path climbing out of the
    // presets folder is never matched.
    const Case cases[] = {
        { "Lead", "User/Lead.vlp", false, 1, "Lead" },
        { "Lead", "User/Moved Away.vlp", true, -1, "Lead*" }, // its file is gone: not "01 - Clean Boost*"
        { "Gone", "", false, -1, "Gone" },
        { "Lead", "../../Elsewhere/Lead.vlp", false, -1, "Lead" }, // never a path out of the folder
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        processor.session().setPresetName (c.name);
        processor.session().setPresetPath (c.path);
        processor.session().setPresetModified (c.modified);
        library.syncPresetMenu();
        deliverMessages();

        EXPECT_EQ (menu.currentIndex, c.position);
        EXPECT_EQ (menu.getText(), c.text);
        dialogs.questions.clear();
        // When nothing is selected, delete must ask nothing; this is checked only for unmatched
        // cases.
        if (c.position < 0)
        {
            library.deleteCurrentPreset();
            EXPECT_TRUE (dialogs.questions.empty()) << "nothing selected, nothing to delete";
        }
    }
}

// Files that are no presets are listed (the menu does not read them), but
// choosing one says so and leaves the sound and the bar as they were.
TEST_F (PresetLibrary, ChoosingAFileThatIsNoPresetTellsTheUserAndChangesNothing)
{
    // Position 0 is the one valid preset; the files written next sort after it as B to H.
    writePreset ("A.vlp", 0.1f);
    const auto write = [this] (const char* name, const juce::String& text)
    {
        EXPECT_TRUE (presets().getChildFile (name).replaceWithText (text));
    };
    write ("B empty.vlp", "");
    write ("C garbage.vlp", "\x01\x02 not xml at all");
    write ("D truncated.vlp", "<?xml version=\"1.0\"?>\n<Stompkin_Preset presetName=\"D\" Sustain=\"0.9");
    write ("E wrong root.vlp", "<OtherPlugin_Preset Sustain=\"0.9\"/>");
    // The document type declares entities that expand into one another; loading it must fail like
    // any other damaged file.
    write ("F entities.vlp", "<!DOCTYPE b [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                             "<Stompkin_Preset Sustain=\"0.9\" presetName=\"&b;\"/>");
    {
        juce::FileOutputStream huge (presets().getChildFile ("G huge.vlp"));
        // Seeking past the reader's size limit and writing one byte makes a file larger than
        // maxFileSize without writing its contents.
        ASSERT_TRUE (huge.setPosition (velmora::XmlTextReader::maxFileSize + 1));
        huge.writeByte (0);
    }
    const auto loop = presets().getChildFile ("H loop.vlp");
    // A link that points to itself, so reading it can never reach a file.
    STOMPKIN_REQUIRE_LINK (loop.createSymbolicLink (loop, true));
    library.rescanPresets();
    // All eight files are listed, since listing does not read file contents.
    ASSERT_EQ (menu.presetNames.size(), 8);

    menu.selectPosition (0);
    deliverMessages();
    // A tonelo edit and the modified mark give each failed choice a changed sound and mark that it
    // must keep.
    processor.parameter (velmora::ParameterTable::tonelo).setValueNotifyingHost (0.77f);
    processor.session().setPresetModified (true);
    library.markPresetModified (true);

    for (int position = 1; position < 8; ++position)
    {
        SCOPED_TRACE (menu.nameAt (position));
        dialogs.errors.clear();
        menu.selectPosition (position);
        deliverMessages();

        ASSERT_EQ (dialogs.errors.size(), 1u);
        EXPECT_TRUE (dialogs.errors[0].message.contains (menu.nameAt (position)));
        EXPECT_FLOAT_EQ (sustain(), 0.1f);
        EXPECT_FLOAT_EQ (processor.parameter (velmora::ParameterTable::tonelo).getValue(), 0.77f);
        // The bar and the selection stay on A, whose sound is still the one playing.
        EXPECT_EQ (menu.getText(), "A*") << "the bar shows the preset the sound still comes from";
        EXPECT_EQ (menu.currentIndex, 0);
    }
}

// Checks that dot-named entries are never listed, and that old dot-named folders and temporary
// files are removed when a processor starts.
TEST_F (PresetLibrary, HiddenEntriesAreNeverListedAndStaleLeftoversGoAtTheNextStart)
{
    writePreset ("A.vlp", 0.1f);
    writePreset (".Factory-3fa2c1/01 - Clean Boost.vlp", 0.2f); // a killed first start
    writePreset ("User/.Lead.vlp.tmp-9c3e", 0.3f);             // a killed save
    writePreset (".hidden.vlp", 0.4f);
    library.rescanPresets();
    EXPECT_EQ (menu.presetNames, juce::StringArray ("A"));
    EXPECT_EQ (menu.buildPopupMenu().getNumItems(), 4) << "A, User and the two folder entries";

    // An hour-old time makes both leftovers count as stale at the next start.
    const auto anHourAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    // JUCE sets a folder's time on Linux and macOS only.
    if (! presets().getChildFile (".Factory-3fa2c1").setLastModificationTime (anHourAgo))
        GTEST_SKIP() << "a folder's modification time cannot be set here";
    presets().getChildFile ("User/.Lead.vlp.tmp-9c3e").setLastModificationTime (anHourAgo);
    // Constructing a processor is the "next start" that is expected to remove the stale entries.
    StompkinAudioProcessor nextStart;

    EXPECT_FALSE (presets().getChildFile (".Factory-3fa2c1").exists());
    EXPECT_FALSE (presets().getChildFile ("User/.Lead.vlp.tmp-9c3e").exists());
    // .hidden.vlp was not made by the plugin, so it must survive even though it is never listed.
    EXPECT_TRUE (presets().getChildFile (".hidden.vlp").existsAsFile()) << "only our own leftovers go";
}

// Hand-edited or damaged values: a number out of range is limited to the
// range the knob can show, text that is no number leaves the knob alone.
TEST_F (PresetLibrary, PresetValuesAreLimitedToTheRangeAndTextThatIsNoNumberKeepsTheValue)
{
    struct Case { const char* text; float expected; };
    const float current = 0.4f;
    // The default must differ from the current 0.4, or cases expecting one could not be told from
    // cases expecting the other.
    const float fallback = processor.parameter (velmora::ParameterTable::dist).getDefaultValue(); // for numbers no parameter can hold, as before
    ASSERT_NE (fallback, current);
    // "5" and "1e2" clamp to 1 and "-3" to 0. Non-numbers such as "abc" keep the 0.4 set before
    // each load. "1e39" is above the float range, so like nan and inf it gives the default.
    const Case cases[] = {
        { "0.25", 0.25f }, { " 0.25 ", 0.25f }, { "+0.75", 0.75f }, { "1e-1", 0.1f },
        { "5", 1.0f }, { "-3", 0.0f }, { "1e2", 1.0f },
        { "abc", current }, { "", current }, { "0.5.5", current }, { "0-9", current }, { "0x10", current },
        { "nan", fallback }, { "inf", fallback }, { "-inf", fallback }, { "1e39", fallback }, { "1e999", fallback },
    };
    const auto file = presets().getChildFile ("Edited.vlp");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // Resets dist before every load, so that a kept value can only be this 0.4.
        processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (current);
        juce::XmlElement element ("Stompkin_Preset");
        element.setAttribute ("Sustain", c.text);
        ASSERT_TRUE (element.writeTo (file));

        ASSERT_TRUE (processor.loadPresetFile (file));
        EXPECT_FLOAT_EQ (sustain(), c.expected);
    }

    // A value the file does not have at all is the parameter's default, as ever.
    juce::XmlElement withoutSustain ("Stompkin_Preset");
    ASSERT_TRUE (withoutSustain.writeTo (file));
    ASSERT_TRUE (processor.loadPresetFile (file));
    EXPECT_FLOAT_EQ (sustain(), processor.parameter (velmora::ParameterTable::dist).getDefaultValue());
}

// A preset shared from a system that wrote Latin-1 names: its name is no
// valid UTF-8. It is listed under its readable name (invalid bytes as
// U+FFFD), then loads, saves over and deletes like any other.
TEST_F (PresetLibrary, APresetWhoseFileNameIsNotUtf8IsListedLoadedSavedOverAndDeleted)
{
   #if JUCE_WINDOWS
    GTEST_SKIP() << "Windows names are UTF-16: no file name holds bytes that are not text";
   #endif
    writePreset ("User/A.vlp", 0.1f);
    // Builds the path as raw bytes and writes it with std::ofstream, so the name bytes reach the
    // file system unchanged.
    const std::string rawName = std::string (presets().getChildFile ("User").getFullPathName().toRawUTF8()) + "/\xe1\x8bh.vlp";
    {
        std::ofstream file (rawName);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Stompkin_Preset presetName=\"Shared\" Sustain=\"0.7\"/>\n";
    }

    library.rescanPresets();
    const auto readable = juce::String::fromUTF8 ("\xef\xbf\xbdh");
    ASSERT_EQ (menu.presetNames.size(), 2);
    // The menu must list the file under the readable name, which the failure message shows with
    // the whole list.
    const auto position = menu.presetNames.indexOf (readable);
    ASSERT_GE (position, 0) << menu.presetNames.joinIntoString (",");
    const auto renamed = presets().getChildFile ("User").getChildFile (readable + ".vlp");
    // The rescan is expected to have renamed the file, so the later steps address it by the
    // readable name.
    EXPECT_TRUE (renamed.existsAsFile());

    menu.selectPosition (position);
    deliverMessages();
    EXPECT_NEAR (sustain(), 0.7f, 1.0e-6f) << "loaded";

    processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.4f);
    dialogs.fileToChoose = renamed;
    library.savePresetAs();
    deliverMessages();
    // Checks only the start of the stored value, since the written digits may go beyond "0.4".
    EXPECT_TRUE (renamed.loadFileAsString().contains ("Sustain=\"0.4")) << "saved over";
    EXPECT_EQ (menu.presetNames.size(), 2);

    dialogs.answers = { true };
    library.deleteCurrentPreset();
    deliverMessages();
    EXPECT_FALSE (renamed.exists()) << "deleted";
    EXPECT_EQ (menu.presetNames.joinIntoString (","), "A");
}

// Links in the presets folder: a linked folder elsewhere is listed, but
// nothing behind it is deleted; a link back up into the tree is not listed
// at all, and a folder named like a preset is a folder.
TEST_F (PresetLibrary, DeleteNeverReachesOutsideThePresetsFolderAndLinksUpAreNotListed)
{
    const auto elsewhere = presets().getParentDirectory().getChildFile ("elsewhere");
    elsewhere.createDirectory();
    const auto victim = writePreset (elsewhere.getChildFile ("victim.vlp").getFullPathName(), 0.2f);
    writePreset ("User/A.vlp", 0.1f);
    // JUCE's call is made on the link's target.
    STOMPKIN_REQUIRE_LINK (elsewhere.createSymbolicLink (presets().getChildFile ("zzz"), true));
    STOMPKIN_REQUIRE_LINK (presets().getParentDirectory().createSymbolicLink (presets().getChildFile ("up"), true));
    STOMPKIN_REQUIRE_LINK (presets().getChildFile ("User").createSymbolicLink (presets().getChildFile ("User/here"), true));
    ASSERT_TRUE (presets().getChildFile ("User/dir.vlp").createDirectory().wasOk());

    library.rescanPresets();
    // Only A and the outside victim.vlp (through zzz) are listed: the links back up and the
    // dir.vlp folder add nothing.
    ASSERT_EQ (menu.presetNames.joinIntoString (","), "A,victim") << "no copy of the tree, no folder as a preset";

    // Position 1 is victim.vlp, reached through the zzz link.
    menu.selectPosition (1);
    deliverMessages();
    dialogs.answers = { true };
    library.deleteCurrentPreset();
    deliverMessages();

    EXPECT_TRUE (victim.existsAsFile());
    EXPECT_TRUE (dialogs.questions.empty()) << "nothing is asked about a file that is not deleted";
    // The refusal is reported as one error naming the real outside path, and no question is asked
    // first.
    ASSERT_EQ (dialogs.errors.size(), 1u);
    EXPECT_TRUE (dialogs.errors[0].message.contains (victim.getFullPathName())) << dialogs.errors[0].message;
    elsewhere.deleteRecursively();
}

// Checks that the delete prompt names the folder when two listed presets share a name, and stays
// plain otherwise.
TEST_F (PresetLibrary, TheDeletePromptSaysWhichOfTwoPresetsOfTheSameName)
{
    writePreset ("Factory/03 - Classic Lead.vlp", 0.3f);
    writePreset ("User/03 - Classic Lead.vlp", 0.4f);
    writePreset ("User/B.vlp", 0.5f);
    library.rescanPresets();

    struct Case { int position; const char* says; };
    // Position 1 is the User copy, since the Factory one sorts first. B has a unique name, so its
    // prompt has no folder.
    for (const auto& c : { Case { 1, "Do you want to permanently delete 03 - Classic Lead (in User)?" },
                           Case { 2, "Do you want to permanently delete B?" } })
    {
        menu.selectPosition (c.position);
        deliverMessages();
        dialogs.questions.clear();
        dialogs.answers = { false };
        library.deleteCurrentPreset();
        ASSERT_EQ (dialogs.questions.size(), 1u);
        EXPECT_EQ (dialogs.questions[0].message, c.says);
    }
}
