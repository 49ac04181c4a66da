/*
 * Exercises the whole editor window against a real processor. It covers layout and drawing order
 * at the 1400 by 1080 design size, scaling by width, host automation and gestures, lock menus, the
 * logo menu, the About overlay, the preset bar and its library, project state round trips, and
 * legibility at three editor sizes. Each test gets a processor prepared at 48000 Hz with
 * 256-sample blocks and an editor from openEditor, whose fake services record opened links,
 * questions and notes and answer from lists the tests fill. periodicUpdate stands in for the
 * editor's timer and deliverMessages runs queued messages, so most checks follow one of them.
 */
#include "editor/ControlFixture.h"
#include "editor/EditorFixture.h"
#include "editor/LogoMenu.h"
#include "TestData.h"
#include "lookandfeel/EditorAlertWindow.h"
#include "lookandfeel/EmbeddedResources.h"
#include "lookandfeel/QX_ResizableLabelLAF.h"
#include "lookandfeel/ReadableText.h"
#include "lookandfeel/pluginLookAndFeel.h"
#include "presets/FactoryPresetBank.h"

#include <map>

using namespace testing_support;
using velmora::QX_Plugin_Window;

namespace
{
class PluginWindowTest : public EditorFixture
{
protected:
    PluginWindowTest()
    {
        processor.prepareToPlay (48000.0, 256);
        editor = openEditor();
    }

    // Closes popups while the controls they came from still exist. It then destroys the editor and
    // delivers whatever that queued, while the fixture's processor is still alive.
    ~PluginWindowTest() override
    {
        closeOpenMenus();
        editor.reset();
        deliverMessages();
    }

    QX_Plugin_Window& window() { return *editor->window; }
    bool modified() const { return processor.session().presetModified(); }
    // The synchronous notification runs the logo menu's change handler before this returns, so the
    // effect can be checked on the next line.
    void choose (int logoMenuId)
    {
        window().logoMenu.setSelectedId (logoMenuId, juce::sendNotificationSync);
    }

    std::unique_ptr<StompkinAudioProcessorEditor> editor;
};
} // namespace

// Each expected rectangle is in window coordinates, mapped from the child's parent. This works
// because the pedal, small-knob and preset-bar layers cover the whole window. The list is also in
// drawing order, so each entry must come later in the walk than the one before it. A caption's box
// is its design rectangle grown by captionRoom above and below.
TEST_F (PluginWindowTest, EveryChildSitsAtItsDesignRectangleInStackingOrder)
{
    auto& w = window();
    struct Child
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };
    const std::vector<Child> expected {
        { &w.logoMenu, { 20, 20, 206, 58 } },
        { &w.versionLabel, { 452, 52, 496, 54 } },
        { &w.pedal.body, { 354, 102, 692, 876 } },
        { &w.pedal.knob (velmora::ParameterTable::dist), { 828, 172, 213, 181 } },
        { &w.pedal.knob (velmora::ParameterTable::tonelo), { 618, 172, 213, 181 } }, // over Sustain's frame, as before
        { &w.pedal.knob (velmora::ParameterTable::level), { 398, 172, 213, 181 } },
        { w.pedal.lamp.get(), { 684, 610, 42, 43 } },
        { w.pedal.footswitch.get(), { 658, 782, 84, 98 } },
        { &w.smallKnobs.caption (velmora::ParameterTable::igain), juce::Rectangle<int> (596, 996, 110, 24).expanded (0, velmora::WindowLayout::captionRoom) },
        { &w.smallKnobs.knob (velmora::ParameterTable::igain), { 633, 1026, 34, 34 } },
        { &w.smallKnobs.caption (velmora::ParameterTable::ogain), juce::Rectangle<int> (706, 996, 110, 24).expanded (0, velmora::WindowLayout::captionRoom) },
        { &w.smallKnobs.knob (velmora::ParameterTable::ogain), { 743, 1026, 34, 34 } },
        { &w.smallKnobs.caption (velmora::ParameterTable::mix), juce::Rectangle<int> (816, 996, 110, 24).expanded (0, velmora::WindowLayout::captionRoom) },
        { &w.smallKnobs.knob (velmora::ParameterTable::mix), { 853, 1026, 34, 34 } },
        { &w.smallKnobs.caption (velmora::ParameterTable::comp), juce::Rectangle<int> (486, 996, 110, 24).expanded (0, velmora::WindowLayout::captionRoom) },
        { &w.smallKnobs.knob (velmora::ParameterTable::comp), { 523, 1026, 34, 34 } },
        { &w.presetBar.presetMenu, { 475, 12, 450, 54 } }, // over the version line
        { w.presetBar.prevButton.get(), { 421, 12, 54, 54 } },
        { w.presetBar.nextButton.get(), { 925, 12, 54, 54 } },
        { w.presetBar.saveButton.get(), { 979, 12, 54, 54 } },
        { w.presetBar.delButton.get(), { 1033, 12, 54, 54 } },
        { w.presetBar.randButton.get(), { 313, 12, 54, 54 } },
        { w.presetBar.resetButton.get(), { 367, 12, 54, 54 } },
        { &w.presetBar.toggle (velmora::ParameterTable::hq), { 259, 10, 54, 54 } },
        { &w.aboutOverlay, { 0, 0, 1400, 1080 } },
    };

    // Drawing order: a child is drawn after its parent and after everything
    // in the siblings before it.
    std::vector<juce::Component*> drawn;
    // Pre-order walk: each component is recorded before its children, which are visited in
    // child-array order. That matches the order in which they are painted, back to front.
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        drawn.push_back (&c);
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (w);
    // Index of a component in the walk. A component that is not found gives drawn.size(), so it
    // counts as drawn last.
    const auto drawingPosition = [&] (juce::Component* c) { return std::find (drawn.begin(), drawn.end(), c) - drawn.begin(); };

    for (const auto layer : std::initializer_list<juce::Component*> { &w.pedal, &w.smallKnobs, &w.presetBar })
        EXPECT_EQ (layer->getBounds(), w.getLocalBounds()) << "the parts cover the window, so they share its design pixels";

    // Starts at -1 so the first child passes at any position, including 0.
    long previous = -1;
    for (const auto& child : expected)
    {
        SCOPED_TRACE (child.component->getName());
        EXPECT_EQ (w.getLocalArea (child.component->getParentComponent(), child.component->getBounds()), child.bounds);
        const auto position = drawingPosition (child.component);
        EXPECT_GT (position, previous) << "drawn above the one before";
        previous = position;
    }
    EXPECT_LT (drawingPosition (w.logo.get()), drawingPosition (&w.logoMenu)) << "the logo lies under its menu";
    EXPECT_FALSE (w.aboutOverlay.isVisible());
    EXPECT_FALSE (w.newsComponent->isVisible()) << "the newsfeed is off in this test process";
}

// For widths 622, 933 and 1866 the window keeps its 1400 by 1080 bounds and is scaled by width
// over 1400; for example, 933 gives about 0.666, which also maps 1080 to 720. The resize corner
// fills the editor's last 20 by 20 pixels, and the session remembers each size.
TEST_F (PluginWindowTest, ShownScaledByWidthAtEverySize)
{
    for (const auto& [width, height] : { std::pair { 622, 480 }, std::pair { 933, 720 }, std::pair { 1866, 1440 } })
    {
        SCOPED_TRACE (width);
        editor->setSize (width, height);
        const auto scale = (float) width / 1400.0f;
        EXPECT_EQ (window().getBounds(), juce::Rectangle<int> (0, 0, 1400, 1080));
        EXPECT_TRUE (window().getTransform() == juce::AffineTransform::scale (scale));
        EXPECT_EQ (editor->corner->getBounds(), juce::Rectangle<int> (width - 20, height - 20, 20, 20));
        EXPECT_EQ (processor.session().lastEditorWidth(), width);
        EXPECT_EQ (processor.session().lastEditorHeight(), height);
    }
}

// Values set as a host sets them, followed by one tick. The knobs follow, the lamp shows frame 1
// for power 0, and the HQ toggle turns on. None of this may mark the preset modified.
TEST_F (PluginWindowTest, HostAutomationReachesTheControlsInOneTickWithoutMarkingThePreset)
{
    processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.8f);
    processor.parameter (velmora::ParameterTable::mix).setValueNotifyingHost (0.25f);
    processor.parameter (velmora::ParameterTable::power).setValueNotifyingHost (0.0f);
    processor.parameter (velmora::ParameterTable::hq).setValueNotifyingHost (1.0f);
    window().periodicUpdate();

    EXPECT_FLOAT_EQ ((float) window().pedal.knob (velmora::ParameterTable::dist).getValue(), 0.8f);
    EXPECT_FLOAT_EQ ((float) window().smallKnobs.knob (velmora::ParameterTable::mix).getValue(), 0.25f);
    EXPECT_EQ (window().pedal.lamp->currentFrame(), 1) << "dark lamp while the pedal is off";
    EXPECT_TRUE (window().presetBar.toggle (velmora::ParameterTable::hq).getToggleState());
    EXPECT_FALSE (modified());
}

// An HQ click sets HQ to 1 but leaves the preset clean. A drag on Tone marks the preset modified,
// and the preset menu shows that state.
TEST_F (PluginWindowTest, DraggingAKnobMarksThePresetAndHQDoesNot)
{
    Mouse::click (window().presetBar.toggle (velmora::ParameterTable::hq), juce::ModifierKeys::leftButtonModifier);
    EXPECT_FLOAT_EQ (processor.parameter (velmora::ParameterTable::hq).getValue(), 1.0f);
    EXPECT_FALSE (modified());

    Mouse::drag (window().pedal.knob (velmora::ParameterTable::tonelo), -50.0f);
    EXPECT_TRUE (modified());
    EXPECT_TRUE (window().presetBar.presetMenu.showsModified);
}

// Visits every parameter index that has a pedal or small knob. Each knob gets a click, a shift
// double-click and Escape in any open value field. None of these changes a value, so the preset
// stays clean and its name gains no "*". The final drag proves the check still detects a real
// change.
TEST_F (PluginWindowTest, APressThatChangesNothingLeavesThePresetClean)
{
    // Clicks, a double-click on a knob already at its reset value, a value
    // field opened and left: the sound is the preset's, so is the name.
    auto& w = window();
    ASSERT_FALSE (modified());
    for (int i = 0; i < velmora::ParameterTable::count; ++i)
    {
        juce::Slider* knob = w.pedal.hasKnob (i) ? static_cast<juce::Slider*> (&w.pedal.knob (i))
                                                 : (w.smallKnobs.hasKnob (i) ? &w.smallKnobs.knob (i) : nullptr);
        if (knob == nullptr)
            continue;
        SCOPED_TRACE (processor.parameter (i).getName (64));
        Mouse::click (*knob, juce::ModifierKeys::leftButtonModifier);
        Mouse::doubleClick (*knob, juce::ModifierKeys::shiftModifier);
        for (auto* field : { w.pedal.hasKnob (i) ? w.pedal.knob (i).getValueEditor() : w.smallKnobs.knob (i).getValueEditor() })
            if (field != nullptr)
                field->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        deliverMessages();
        EXPECT_FALSE (modified());
        EXPECT_FALSE (w.presetBar.presetMenu.getText().endsWith ("*"));
    }

    Mouse::drag (w.smallKnobs.knob (velmora::ParameterTable::mix), 30.0f);
    EXPECT_TRUE (modified()) << "a real change still marks it";
}

// The listener records host callbacks as text. A click must flip power (to 0 if it was above 0.5,
// else to 1) and must produce exactly begin, one value printed to four decimals, and end, all for
// index 0.
TEST_F (PluginWindowTest, FootswitchTogglesPowerAsOneGestureAndMarksThePreset)
{
    HostEvents host;
    processor.addListener (&host);
    const auto before = processor.parameter (velmora::ParameterTable::power).getValue();
    Mouse::click (*window().pedal.footswitch, juce::ModifierKeys::leftButtonModifier);
    processor.removeListener (&host);

    EXPECT_FLOAT_EQ (processor.parameter (velmora::ParameterTable::power).getValue(), before > 0.5f ? 0.0f : 1.0f);
    EXPECT_EQ (host.events, (std::vector<juce::String> { "begin 0", "value 0 " + juce::String (processor.parameter (velmora::ParameterTable::power).getValue(), 4), "end 0" }));
    EXPECT_TRUE (modified());
}

// Setting igain to normalised 0.75 shows "+12.0 dB" in the caption, while the parameter's own text
// for that value has no sign. Once the knob's timer fires, the caption goes back to "IN". The loop
// then checks ogain at 0.25 and 0.5 and mix at 0.8, each read after one tick.
TEST_F (PluginWindowTest, SmallKnobCaptionShowsTheValueWhileItIsBeingChanged)
{
    auto& w = window();
    w.smallKnobs.knob (velmora::ParameterTable::igain).setValue (0.75, juce::sendNotificationSync);
    w.periodicUpdate();
    EXPECT_EQ (w.smallKnobs.caption (velmora::ParameterTable::igain).getText(), "+12.0 dB") << "a boost reads as one";
    EXPECT_EQ (processor.parameter (velmora::ParameterTable::igain).getText (0.75f, 2), "12.0 dB") << "the host's text stays as it is";
    EXPECT_FLOAT_EQ (processor.parameter (velmora::ParameterTable::igain).getValue(), 0.75f);

    w.smallKnobs.knob (velmora::ParameterTable::igain).timerCallback(); // 300 ms later, no button held
    w.periodicUpdate();
    EXPECT_EQ (w.smallKnobs.caption (velmora::ParameterTable::igain).getText(), "IN");

    for (const auto& [knob, caption, value, shown] :
         { std::tuple { &w.smallKnobs.knob (velmora::ParameterTable::ogain), &w.smallKnobs.caption (velmora::ParameterTable::ogain), 0.25, "-12.0 dB" }, std::tuple { &w.smallKnobs.knob (velmora::ParameterTable::ogain), &w.smallKnobs.caption (velmora::ParameterTable::ogain), 0.5, "0.0 dB" },
           std::tuple { &w.smallKnobs.knob (velmora::ParameterTable::mix), &w.smallKnobs.caption (velmora::ParameterTable::mix), 0.8, "80.0 %" } })
    {
        knob->setValue (value, juce::sendNotificationSync);
        w.periodicUpdate();
        EXPECT_EQ (caption->getText(), shown);
    }
}

// Result 1 of each lock menu locks its parameter. The comp knob's menu must still offer active
// items afterwards.
TEST_F (PluginWindowTest, EveryLockMenuSetsTheProcessorsLocksAndUnlockAllClearsThem)
{
    auto& w = window();
    // Straight into the processor's one table: no tick needed.
    w.pedal.knob (velmora::ParameterTable::dist).contextMenu.menuResult (1);
    w.smallKnobs.knob (velmora::ParameterTable::comp).contextMenu.menuResult (1);
    w.pedal.footswitch->contextMenu->menuResult (1);
    for (const auto index : { velmora::ParameterTable::dist, velmora::ParameterTable::comp, velmora::ParameterTable::power })
        EXPECT_TRUE (processor.session().isLocked (index)) << index;
    EXPECT_TRUE (w.smallKnobs.knob (velmora::ParameterTable::comp).contextMenu.buildMenu().containsAnyActiveItems());

    // Result 2 chosen from Level, which is itself unlocked, clears every lock. The check covers
    // every slot up to maxLockedParameters, not only the three that were set.
    w.pedal.knob (velmora::ParameterTable::level).contextMenu.menuResult (2);
    for (int i = 0; i < velmora::PresetSession::maxLockedParameters; ++i)
        EXPECT_FALSE (processor.session().isLocked (i));
}

// The lock lives in the session rather than in the editor. A new editor reads it back into the
// Tone knob's menu.
TEST_F (PluginWindowTest, LocksSurviveClosingAndReopeningTheEditor)
{
    window().pedal.knob (velmora::ParameterTable::tonelo).contextMenu.menuResult (1);
    editor.reset();

    editor = openEditor();
    EXPECT_TRUE (window().pedal.knob (velmora::ParameterTable::tonelo).contextMenu.isLocked());
}

// Website is chosen twice and must be opened twice; this works only because the selection returns
// to 0 after each choice. The sizes map big to 1866 by 1440, small to 622 by 480 and default to
// 933 by 720. About shows the overlay.
TEST_F (PluginWindowTest, LogoMenuOpensPagesAboutSettingsAndSizes)
{
    choose (velmora::LogoMenu::website);
    choose (velmora::LogoMenu::website); // the selection is cleared, so the same entry works twice
    choose (velmora::LogoMenu::manual);
    choose (velmora::LogoMenu::userArea);
    EXPECT_EQ (services->opened, (juce::StringArray { "https://velmora.example/", "https://velmora.example/",
                                                      "https://velmora.example/manuals/Velmora_Stompkin_Manual.pdf",
                                                      "https://velmora.example/user-area/" }));
    deliverMessages();
    EXPECT_EQ (window().logoMenu.getSelectedId(), 0);

    for (const auto& [id, size] : { std::pair { velmora::LogoMenu::sizeBig, juce::Point { 1866, 1440 } },
                                    std::pair { velmora::LogoMenu::sizeSmall, juce::Point { 622, 480 } },
                                    std::pair { velmora::LogoMenu::sizeDefault, juce::Point { 933, 720 } } })
    {
        choose (id);
        EXPECT_EQ (editor->getWidth(), size.x);
        EXPECT_EQ (editor->getHeight(), size.y);
    }

    choose (velmora::LogoMenu::about);
    EXPECT_TRUE (window().aboutOverlay.isVisible());
}

// Once visible, the overlay wins hit tests over the whole window, both at the comp knob's centre
// and inside the logo menu at (120, 49). Its panel sits at 415, 200 and is 570 by 680.
TEST_F (PluginWindowTest, AboutOverlaySwallowsClicksOutsideItsPanelAndClosesFromItsButton)
{
    auto& w = window();
    w.aboutOverlay.setVisible (true);
    EXPECT_EQ (w.getComponentAt (w.smallKnobs.knob (velmora::ParameterTable::comp).getBounds().getCentre()), &w.aboutOverlay);
    EXPECT_EQ (w.getComponentAt (20 + 100, 20 + 29), &w.aboutOverlay) << "the logo menu is covered too";
    EXPECT_EQ (w.aboutOverlay.panel.getBounds(), juce::Rectangle<int> (415, 200, 570, 680));

    Mouse::click (*w.aboutOverlay.panel.closeButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_FALSE (w.aboutOverlay.isVisible());

    // Escape, or a click beside the panel, closes it too; a click on the panel does not.
    w.aboutOverlay.setVisible (true);
    Mouse::click (w.aboutOverlay.panel, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (w.aboutOverlay.isVisible());
    EXPECT_TRUE (w.aboutOverlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (w.aboutOverlay.isVisible());

    w.aboutOverlay.setVisible (true);
    const auto gateBefore = processor.parameter (velmora::ParameterTable::comp).getValue();
    // mouseDown is called directly at the comp knob's centre.
    w.aboutOverlay.mouseDown (Mouse::event (w.aboutOverlay, w.smallKnobs.knob (velmora::ParameterTable::comp).getBounds().getCentre().toFloat(),
                                            juce::ModifierKeys::leftButtonModifier));
    // Resets JUCE's global modifier state so no button counts as held after the direct call.
    juce::ModifierKeys::currentModifiers = {};
    EXPECT_FALSE (w.aboutOverlay.isVisible());
    EXPECT_EQ (processor.parameter (velmora::ParameterTable::comp).getValue(), gateBefore) << "the click closes the box and reaches nothing below";
}

// The version box has three lines: the version, the build, and the framework version. In a git
// checkout the build reads like "(b412.1a2b3c4)" and is split into commits "412" and revision
// "1a2b3c4", with anything from "+" on dropped. git rev-list --count on that revision must print
// 412. askGit returns an empty string if git fails to start, runs past 10000 ms or exits non-zero,
// which reads as 0.
TEST_F (PluginWindowTest, AboutPanelTexts)
{
    auto& panel = window().aboutOverlay.panel;
    EXPECT_EQ (panel.title.getText(), "Stompkin");
    // The build it is: "b<commits>.<revision>" of a commit of this checkout,
    // its count as git itself gives it (the binary may be older than the
    // checkout's newest commit), or the version where the sources are no checkout.
    const auto lines = juce::StringArray::fromLines (panel.versionInfo.getText());
    ASSERT_EQ (lines.size(), 3);
    EXPECT_EQ (lines[0], "v1.3");
    const auto askGit = [] (const juce::StringArray& arguments)
    {
        juce::StringArray command { "git", "-C", testdata::sourceDirectory().getFullPathName() };
        command.addArray (arguments);
        juce::ChildProcess git;
        if (! git.start (command))
            return juce::String();
        const auto output = git.readAllProcessOutput().trim();
        return git.waitForProcessToFinish (10000) && git.getExitCode() == 0 ? output : juce::String();
    };
    if (testdata::sourceDirectory().getChildFile (".git").exists())
    {
        const auto build = lines[1].fromFirstOccurrenceOf ("(b", false, false).upToFirstOccurrenceOf (")", false, false);
        const auto commits = build.upToFirstOccurrenceOf (".", false, false);
        const auto revision = build.fromFirstOccurrenceOf (".", false, false).upToFirstOccurrenceOf ("+", false, false);
        ASSERT_EQ (revision.length(), 7) << lines[1];
        EXPECT_EQ (askGit ({ "rev-list", "--count", revision }).getIntValue(), commits.getIntValue()) << lines[1] << " names no commit of this checkout";
    }
    else
    {
        // Without a .git folder the build line is just the version in brackets.
        EXPECT_EQ (lines[1], "(1.3)");
    }
    // Rejects one literal build string, so the line has to come from the build itself.
    EXPECT_NE (lines[1], "(b0008.236810b)") << "no fixed string";
    EXPECT_EQ (lines[2], "Framework version: " + juce::SystemStats::getJUCEVersion());
    // The footer must contain the year the binary was compiled.
    EXPECT_TRUE (panel.footer.getText().contains (juce::String (juce::Time::getCompilationDate().getYear())));
    // The licence the product is under (README, LICENSE), and where to get support.
    EXPECT_FALSE (panel.footer.getText().contains ("All rights reserved"));
    EXPECT_TRUE (panel.footer.getText().contains ("GPL-3.0-or-later"));
    EXPECT_TRUE (panel.contentBox.getText().contains ("GNU General Public License, version 3 or later"));
    EXPECT_TRUE (panel.contentBox.getText().contains ("velmora.example"));
    EXPECT_EQ (panel.contentBox.getBounds(), juce::Rectangle<int> (10, 200, 560, 320));
}

// Replaces the factory bank with three user files, A, B and C, where only B differs (Sustain 0.9),
// and reopens the editor so the bar lists them. With nothing selected, next picks index 0. A
// delete answered no asks once and leaves three files. Save writes to the chosen file. Randomise
// changes Sustain and marks the preset modified.
TEST_F (PluginWindowTest, PresetBarButtonsReachTheLibrary)
{
    const auto folder = home.presetsFolder();
    ASSERT_TRUE (folder.createDirectory().wasOk());
    home.factoryFolder().deleteRecursively(); // the bank the processor wrote; this list is the test's own
    for (const auto* name : { "A.vlp", "B.vlp", "C.vlp" })
    {
        juce::XmlElement preset ("Stompkin_Preset");
        preset.setAttribute ("Sustain", name[0] == 'B' ? 0.9 : 0.1);
        ASSERT_TRUE (preset.writeTo (folder.getChildFile (name)));
    }
    editor.reset();
    editor = openEditor();
    auto& w = window();
    ASSERT_EQ (w.presetBar.presetMenu.presetNames, juce::StringArray ({ "A", "B", "C" }));

    // The start-up preset went with the bank, so nothing is selected: next goes to the first.
    ASSERT_EQ (w.presetBar.presetMenu.currentIndex, -1);
    Mouse::click (*w.presetBar.nextButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (w.presetBar.presetMenu.currentIndex, 0);
    Mouse::click (*w.presetBar.nextButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (w.presetBar.presetMenu.currentIndex, 1);
    Mouse::click (*w.presetBar.prevButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (w.presetBar.presetMenu.currentIndex, 0);

    services->presets.answers = { false };
    Mouse::click (*w.presetBar.delButton, juce::ModifierKeys::leftButtonModifier);
    ASSERT_EQ (services->presets.questions.size(), 1u);
    EXPECT_EQ (services->presets.questions[0].title, "Delete preset");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 3) << "cancelled";

    services->presets.fileToChoose = folder.getChildFile ("Mine.vlp");
    Mouse::click (*w.presetBar.saveButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (folder.getChildFile ("Mine.vlp").existsAsFile());

    const auto sustain = processor.parameter (velmora::ParameterTable::dist).getValue();
    Mouse::click (*w.presetBar.randButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_NE (processor.parameter (velmora::ParameterTable::dist).getValue(), sustain);
    EXPECT_TRUE (modified());
}

// A factory preset deleted from the bar stayed gone until the user removed
// the whole Factory folder by hand.
TEST_F (PluginWindowTest, RestoreFactoryPresetsInThePresetMenuWritesBackOnlyWhatIsMissing)
{
    // Sets up the factory folder with two bank files removed, one overwritten with user text, and
    // one extra file, plus a file of the same name under User. The bank needs at least three
    // entries so indices 1 and 2 exist. Restore must write back only the missing files and leave
    // every other file's text as it was.
    auto& menu = window().presetBar.presetMenu;
    const auto factory = home.factoryFolder();
    const auto bank = velmora::FactoryPresetBank::files();
    ASSERT_GE (bank.size(), 3u);
    const auto edited = factory.getChildFile (bank[1].fileName);
    const juce::File gone[] = { factory.getChildFile (bank[2].fileName), factory.getChildFile (bank.back().fileName) };
    for (const auto& file : gone)
        ASSERT_TRUE (file.deleteFile());
    ASSERT_TRUE (edited.replaceWithText ("<Stompkin_Preset presetName=\"edited\" Sustain=\"0.9\"/>"));
    ASSERT_TRUE (factory.getChildFile ("Mine.vlp").replaceWithText ("<Stompkin_Preset Sustain=\"0.1\"/>"));
    ASSERT_TRUE (home.presetsFolder().getChildFile ("User/Mine.vlp").replaceWithText ("<Stompkin_Preset Sustain=\"0.2\"/>"));
    const auto shown = menu.getText();

    // The last entry of the menu, after its presets and "Open presets folder".
    const auto popup = menu.buildPopupMenu();
    // Keeps the last item the iterator yields; that must be the restore entry.
    std::optional<juce::PopupMenu::Item> last;
    for (juce::PopupMenu::MenuItemIterator it (popup); it.next();)
        last = it.getItem();
    ASSERT_TRUE (last.has_value());
    ASSERT_EQ (last->text, "Restore factory presets");
    EXPECT_TRUE (last->isEnabled);
    // The chosen item's id goes through the menu's own result handler, and the queued messages are
    // delivered before the files are checked.
    menu.handlePopupResult (last->itemID);
    deliverMessages();

    for (const auto& file : bank)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (factory.getChildFile (file.fileName).loadFileAsData (bytes)) << file.fileName;
        if (file.fileName != edited.getFileName())
        {
            // Every bank file except the edited one must now hold exactly its embedded bytes.
            EXPECT_EQ (bytes, juce::MemoryBlock (file.data, file.size)) << file.fileName;
        }
    }
    EXPECT_TRUE (edited.loadFileAsString().contains ("edited")) << "a factory file the user changed is kept";
    EXPECT_EQ (factory.getChildFile ("Mine.vlp").loadFileAsString(), "<Stompkin_Preset Sustain=\"0.1\"/>");
    EXPECT_EQ (home.presetsFolder().getChildFile ("User/Mine.vlp").loadFileAsString(), "<Stompkin_Preset Sustain=\"0.2\"/>");
    for (const auto& file : gone)
        EXPECT_GE (menu.positionOf (file), 0) << "listed again: " << file.getFileName();
    EXPECT_EQ (menu.getText(), shown) << "the loaded preset stays selected";
    // One note reports the restore, and it must name each file that came back.
    ASSERT_EQ (services->presets.notes.size(), 1u) << "the user hears what came back";
    for (const auto& file : gone)
        EXPECT_TRUE (services->presets.notes[0].message.contains (file.getFileNameWithoutExtension()));
}

TEST_F (PluginWindowTest, SettingsEntryShowsTheSettingsPanelWithTheStoredValues)
{
    // The settings window is built with the editor, so its panel already shows the stored presets
    // folder.
    auto& panel = window().settingsWindow->panel;
    EXPECT_EQ (panel.presetsRow.getPath(), processor.settings().presetsFolder);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 560, 300));
}

// Opens a right-click lock menu, a help bubble (by forcing its timer) and the logo popup, then
// destroys the editor. The menus must still be open for closeOpenMenus to return true. Dismissing
// them after the editor is gone must change neither Sustain's value nor its lock. A fresh editor
// then locks as usual.
TEST_F (PluginWindowTest, TheHostMayCloseTheEditorDuringAMenuABubbleOrADialog)
{
    auto& w = window();
    Mouse::click (w.pedal.knob (velmora::ParameterTable::dist), juce::ModifierKeys::rightButtonModifier); // the lock menu is open
    w.presetBar.saveButton->mouseEnter (Mouse::event (*w.presetBar.saveButton, {}, {}));
    w.presetBar.saveButton->timerCallback(); // and a help bubble
    ASSERT_NE (w.presetBar.saveButton->getHelpBubble(), nullptr);
    w.logoMenu.showPopup();

    const auto sustain = processor.parameter (velmora::ParameterTable::dist).getValue();
    editor.reset();
    EXPECT_TRUE (closeOpenMenus()) << "the menus were still open when the editor went";
    EXPECT_FLOAT_EQ (processor.parameter (velmora::ParameterTable::dist).getValue(), sustain);
    EXPECT_FALSE (processor.session().isLocked (velmora::ParameterTable::dist));

    editor = openEditor(); // and the next one works as usual
    window().pedal.knob (velmora::ParameterTable::dist).contextMenu.menuResult (1);
    EXPECT_TRUE (processor.session().isLocked (processor.parameter (velmora::ParameterTable::dist).getParameterIndex()));
}

// A second processor with its own data home and editor. Each window must follow its own
// processor's value.
TEST_F (PluginWindowTest, TwoEditorsOfTwoInstancesWorkSideBySide)
{
    ScopedDataHome otherHome;
    StompkinAudioProcessor other;
    auto otherEditor = std::make_unique<StompkinAudioProcessorEditor> (other, std::make_unique<FakeEditorServices>());

    processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.2f);
    other.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.9f);
    window().periodicUpdate();
    otherEditor->window->periodicUpdate();
    EXPECT_FLOAT_EQ ((float) window().pedal.knob (velmora::ParameterTable::dist).getValue(), 0.2f);
    EXPECT_FLOAT_EQ ((float) otherEditor->window->pedal.knob (velmora::ParameterTable::dist).getValue(), 0.9f);
    // JUCE images compare equal only when they share pixel data. So frame 40 of both knobs must be
    // a single decoded image.
    EXPECT_EQ (window().pedal.knob (velmora::ParameterTable::dist).filmStrip.frameImage (40),
               otherEditor->window->pedal.knob (velmora::ParameterTable::dist).filmStrip.frameImage (40))
        << "one decoded frame shared by both";
}

// A host may deliver the project's state just after it opened the editor
// (or at any time while it is open): the preset bar follows the state, not a
// guess about timing.
TEST_F (PluginWindowTest, AProjectStateDeliveredWhileTheEditorIsOpenShowsItsPreset)
{
    // The project comes from a separate processor in its own data home, destroyed at the end of
    // this block. It carries a factory preset marked modified.
    juce::MemoryBlock project;
    {
        ScopedDataHome otherHome;
        StompkinAudioProcessor saved;
        saved.session().presetLoaded ("05 - Doom Sustain", "Factory/05 - Doom Sustain.vlp");
        saved.session().setPresetModified (true);
        saved.getStateInformation (project);
    }
    // Runs once with the state delivered before any queued messages and once after them. In both
    // cases the bar must go from the start-up preset to the saved name with "*". The session is
    // reset at the end of each pass so the next pass's assertion holds.
    for (const auto messagesFirst : { false, true })
    {
        SCOPED_TRACE (messagesFirst);
        editor.reset();
        editor = openEditor();
        ASSERT_EQ (window().presetBar.presetMenu.getText(), "00 - INIT");
        if (messagesFirst)
            deliverMessages();
        processor.setStateInformation (project.getData(), (int) project.getSize());
        deliverMessages();
        EXPECT_EQ (window().presetBar.presetMenu.getText(), "05 - Doom Sustain*");
        processor.session().presetLoaded ("00 - INIT", "Factory/00 - INIT.vlp");
    }
}

// A preset is chosen from the menu and then Tone is dragged, so the bar shows "*". The saved state
// goes to a new processor before any editor exists, and that editor must show the same "*" and the
// same Tone value.
TEST_F (PluginWindowTest, AProjectSavedWithATweakedPresetReopensWithTheModifiedMark)
{
    // "02 - Edge of Breakup" loaded from the menu, then Tone turned.
    const auto position = window().presetBar.presetMenu.presetNames.indexOf ("02 - Edge of Breakup");
    ASSERT_GE (position, 0);
    window().presetBar.presetMenu.selectPosition (position);
    deliverMessages();
    Mouse::drag (window().pedal.knob (velmora::ParameterTable::tonelo), -40.0f);
    ASSERT_EQ (window().presetBar.presetMenu.getText(), "02 - Edge of Breakup*");
    juce::MemoryBlock project;
    processor.getStateInformation (project);
    editor.reset();

    // The host reopens the project in a new instance, then opens the editor.
    StompkinAudioProcessor reopened;
    reopened.setStateInformation (project.getData(), (int) project.getSize());
    StompkinAudioProcessorEditor reopenedEditor (reopened, std::make_unique<FakeEditorServices>());
    EXPECT_EQ (reopenedEditor.window->presetBar.presetMenu.getText(), "02 - Edge of Breakup*");
    EXPECT_FLOAT_EQ (reopened.parameter (velmora::ParameterTable::tonelo).getValue(), processor.parameter (velmora::ParameterTable::tonelo).getValue());
}

// For each of five ways of loading a preset, the test loads a preset, tweaks Level, and restarts
// through a state round trip, after which the bar shows "*". It then loads another preset that
// way, answering yes to the discard question that reload asks. After one more restart, the session
// and the bar must both be clean.
TEST_F (PluginWindowTest, APresetLoadedAfterARestartComesBackCleanAfterTheNextOne)
{
    // A tweaked preset, the project saved and reopened ("*" back), then
    // another preset loaded each way a user can: the next restart shows it
    // clean, as every value equals the preset's.
    using Load = std::function<void (QX_Plugin_Window&, StompkinAudioProcessor&)>;
    const std::pair<const char*, Load> ways[] = {
        { "next", [] (QX_Plugin_Window& w, StompkinAudioProcessor&) { Mouse::click (*w.presetBar.nextButton, juce::ModifierKeys::leftButtonModifier); } },
        { "previous", [] (QX_Plugin_Window& w, StompkinAudioProcessor&) { Mouse::click (*w.presetBar.prevButton, juce::ModifierKeys::leftButtonModifier); } },
        { "menu", [] (QX_Plugin_Window& w, StompkinAudioProcessor&) { w.presetBar.presetMenu.selectPosition (w.presetBar.presetMenu.presetNames.indexOf ("04 - Thick Rhythm")); } },
        { "reload", [] (QX_Plugin_Window& w, StompkinAudioProcessor&) { Mouse::click (*w.presetBar.resetButton, juce::ModifierKeys::leftButtonModifier); } },
        { "host preset", [] (QX_Plugin_Window&, StompkinAudioProcessor& p)
          {
              // The host's own preset menu: a state saved with the preset loaded clean.
              StompkinAudioProcessor saver;
              // The saver shares the fixture's data home and loads the factory file clean. Its
              // state is then delivered to p as a host preset would be.
              ASSERT_TRUE (saver.loadPresetFile (p.presetsFolder().getChildFile ("Factory/04 - Thick Rhythm.vlp")));
              juce::MemoryBlock preset;
              saver.getStateInformation (preset);
              p.setStateInformation (preset.getData(), (int) preset.getSize());
          } },
    };
    // Simulates a restart: state taken from one processor and set on a brand-new one.
    const auto reopen = [] (StompkinAudioProcessor& from)
    {
        juce::MemoryBlock project;
        from.getStateInformation (project);
        auto next = std::make_unique<StompkinAudioProcessor>();
        next->setStateInformation (project.getData(), (int) project.getSize());
        return next;
    };

    for (const auto& [way, load] : ways)
    {
        SCOPED_TRACE (way);
        const auto position = window().presetBar.presetMenu.presetNames.indexOf ("03 - Classic Lead");
        ASSERT_GE (position, 0);
        window().presetBar.presetMenu.selectPosition (position);
        deliverMessages();
        Mouse::drag (window().pedal.knob (velmora::ParameterTable::level), -40.0f);
        ASSERT_TRUE (modified());

        auto restarted = reopen (processor);
        {
            auto services = std::make_unique<FakeEditorServices>();
            services->presets.answers = { true }; // reload: yes, discard the changes
            StompkinAudioProcessorEditor reopenedEditor (*restarted, std::move (services));
            auto& w = *reopenedEditor.window;
            ASSERT_EQ (w.presetBar.presetMenu.getText(), "03 - Classic Lead*");
            load (w, *restarted);
            deliverMessages();
            EXPECT_FALSE (w.presetBar.presetMenu.getText().endsWith ("*")) << w.presetBar.presetMenu.getText();
        }

        auto again = reopen (*restarted);
        EXPECT_FALSE (again->session().presetModified());
        StompkinAudioProcessorEditor shown (*again, std::make_unique<FakeEditorServices>());
        EXPECT_FALSE (shown.window->presetBar.presetMenu.getText().endsWith ("*")) << shown.window->presetBar.presetMenu.getText();
    }
}

// Collects every knob, pedal or small, then for each size and knob locks the parameter through the
// session and compares snapshots. A pixel counts as changed if it differs by more than 8. The
// changed area must be at least 9 pixels tall and cover at least 40 pixels. It must also lie
// within the knob's area grown by its width on every side; for example, a 15-pixel-wide knob gives
// a 45-pixel-wide region. After unlocking, the centre pixel must match the before image again.
TEST_F (PluginWindowTest, ALockedKnobShowsAPadlockBesideItAtEverySize)
{
    std::vector<std::pair<int, juce::Component*>> knobs;
    for (int i = 0; i < velmora::ParameterTable::count; ++i)
    {
        if (window().pedal.hasKnob (i))
            knobs.emplace_back (i, &window().pedal.knob (i));
        if (window().smallKnobs.hasKnob (i))
            knobs.emplace_back (i, &window().smallKnobs.knob (i));
    }
    ASSERT_FALSE (knobs.empty());

    for (const auto& size : { juce::Rectangle<int> (622, 480), juce::Rectangle<int> (933, 720), juce::Rectangle<int> (1866, 1440) })
    {
        editor->setSize (size.getWidth(), size.getHeight());
        for (const auto& [index, knob] : knobs)
        {
            SCOPED_TRACE (size.toString() + " " + processor.parameter (index).getName (64));
            const auto before = snapshot (*editor);
            processor.session().setLocked (index, true);
            deliverMessages();
            const auto after = snapshot (*editor);
            processor.session().setLocked (index, false);
            deliverMessages();

            // The mark is there, big enough to see, and beside its own knob.
            juce::Rectangle<int> changed;
            int count = 0;
            for (int y = 0; y < after.getHeight(); ++y)
                for (int x = 0; x < after.getWidth(); ++x)
                    if (! closeTo (before.getPixelAt (x, y), after.getPixelAt (x, y), 8))
                    {
                        // The first changed pixel starts the box, and each later one is united
                        // into it; count tallies them all.
                        changed = count++ == 0 ? juce::Rectangle<int> (x, y, 1, 1) : changed.getUnion ({ x, y, 1, 1 });
                    }
            EXPECT_GE (changed.getHeight(), 9) << "the padlock shows at least 9 screen pixels tall";
            EXPECT_GE (count, 40);
            const auto knobArea = editor->getLocalArea (knob, knob->getLocalBounds());
            EXPECT_TRUE (knobArea.expanded (knobArea.getWidth()).contains (changed)) << changed.toString() << " beside " << knobArea.toString();
            EXPECT_TRUE (snapshot (*editor).getPixelAt (changed.getCentreX(), changed.getCentreY()) == before.getPixelAt (changed.getCentreX(), changed.getCentreY()))
                << "unlocked, it is gone";
        }
    }
}

// At each size, scale is the editor's approximate on-screen scale. An alert box's desktop scale
// times 16 must reach the readable minimum, and it must be at least the editor's scale. The value
// bubble and the help bubble must each be at least 1.6 times the minimum tall on screen, with 1
// pixel of slack. A menu item from a knob must be at least 1.3 times the minimum tall.
TEST_F (PluginWindowTest, BoxesBubblesAndMenusStayReadableAtEverySize)
{
    auto& w = window();
    const auto least = velmora::ReadableText::minimumScreenHeight;
    for (const auto& size : { juce::Point { 622, 480 }, juce::Point { 933, 720 }, juce::Point { 1866, 1440 } })
    {
        SCOPED_TRACE (size.toString());
        editor->setSize (size.x, size.y);
        const auto scale = juce::Component::getApproximateScaleFactorForComponent (&w);

        // A question over the editor: at least the readable text, and as big as the editor when that is bigger.
        std::unique_ptr<juce::AlertWindow> box (w.lookAndFeel->createAlertWindow (
            "Delete preset", "Do you want to permanently delete My Fuzz?", "OK", "Cancel", {},
            juce::MessageBoxIconType::QuestionIcon, 2, &w));
        EXPECT_GE (static_cast<juce::Component&> (*box).getDesktopScaleFactor() * 16.0f, least - 0.01f);
        EXPECT_GE (static_cast<juce::Component&> (*box).getDesktopScaleFactor(), scale - 0.01f);

        // The knob's value bubble and a button's help bubble, on the screen.
        Mouse::click (w.pedal.knob (velmora::ParameterTable::tonelo), juce::ModifierKeys::leftButtonModifier);
        w.pedal.knob (velmora::ParameterTable::tonelo).mouseEnter (Mouse::event (w.pedal.knob (velmora::ParameterTable::tonelo), Mouse::centre (w.pedal.knob (velmora::ParameterTable::tonelo)), {}));
        auto* valueBubble = w.pedal.knob (velmora::ParameterTable::tonelo).getValuePopup();
        EXPECT_GE ((float) valueBubble->getHeight() * scale, least * 1.6f - 1.0f);
        // Centred over the knob as drawn, whose axis is left of its frame's middle.
        const auto axisX = w.getLocalPoint (&w.pedal, w.pedal.knob (velmora::ParameterTable::tonelo).getPosition()).x
                           + velmora::EmbeddedResources::knobAxisX;
        // The bubble's centre must be within 3 pixels of the knob's drawn axis: the knob's x in
        // the window plus knobAxisX.
        EXPECT_NEAR ((float) w.getLocalArea (valueBubble->getParentComponent(), valueBubble->getBounds()).getCentreX(), axisX, 3.0f);
        w.pedal.knob (velmora::ParameterTable::tonelo).mouseExit (Mouse::event (w.pedal.knob (velmora::ParameterTable::tonelo), Mouse::centre (w.pedal.knob (velmora::ParameterTable::tonelo)), {}));

        w.presetBar.saveButton->mouseEnter (Mouse::event (*w.presetBar.saveButton, {}, {}));
        w.presetBar.saveButton->timerCallback(); // the hover delay has passed
        ASSERT_NE (w.presetBar.saveButton->getHelpBubble(), nullptr);
        EXPECT_GE ((float) w.presetBar.saveButton->getHelpBubble()->getHeight() * scale, least * 1.6f - 1.0f);
        w.presetBar.saveButton->mouseExit (Mouse::event (*w.presetBar.saveButton, {}, {}));

        // A menu item opened from a knob: tall enough for the readable text.
        int width = 0, height = 0;
        w.lookAndFeel->getIdealPopupMenuItemSizeWithOptions ("Lock parameter", false, -1, width, height,
                                                             juce::PopupMenu::Options().withTargetComponent (&w.pedal.knob (velmora::ParameterTable::tonelo)));
        EXPECT_GE ((float) height * scale, least * 1.3f - 1.0f);
    }
}

// Screen height of text is the font height times the component's approximate scale. At 622 wide,
// with a scale of about 0.444, a font must be about 2.25 times the minimum to pass. The version
// label, each small-knob caption using the font it actually draws, HQ, and each About label are
// checked. Each caption must also be at least as tall as its font.
TEST_F (PluginWindowTest, EveryTextAUserReadsStaysReadableAtEverySize)
{
    auto& w = window();
    // The 0.01 margin keeps a height that equals the minimum from failing on float rounding.
    const auto least = velmora::ReadableText::minimumScreenHeight - 0.01f;
    const auto onScreen = [] (const juce::Component& c, juce::Font font)
    {
        return font.getHeight() * juce::Component::getApproximateScaleFactorForComponent (&c);
    };
    for (const auto& size : { juce::Point { 622, 480 }, juce::Point { 933, 720 }, juce::Point { 1866, 1440 } })
    {
        SCOPED_TRACE (size.toString());
        editor->setSize (size.x, size.y);

        EXPECT_GE (onScreen (w.versionLabel, w.lookAndFeel->getLabelFont (w.versionLabel)), least) << "the version";
        for (auto* control : w.smallKnobs.controls())
        {
            const auto index = dynamic_cast<velmora::QX_ColorKnob&> (*control).parameterIndex;
            auto& caption = w.smallKnobs.caption (index);
            const auto font = velmora::QX_ResizableLabelLAF::drawnFont (caption);
            EXPECT_GE (onScreen (caption, font), least) << caption.getText();
            EXPECT_GE ((float) caption.getHeight(), font.getHeight()) << "the caption has room for its text";
        }
        auto& hq = w.presetBar.toggle (velmora::ParameterTable::hq);
        EXPECT_GE (onScreen (hq, hq.getLookAndFeel().getTextButtonFont (hq, hq.getHeight())), least) << "HQ";

        w.aboutOverlay.setVisible (true);
        auto& panel = w.aboutOverlay.panel;
        for (auto* label : { &panel.title, &panel.versionInfo, &panel.contentBox, &panel.footer })
            EXPECT_GE (onScreen (*label, w.lookAndFeel->getLabelFont (*label)), least) << label->getName();
        EXPECT_TRUE (w.getLocalBounds().contains (w.getLocalArea (&panel, panel.getLocalBounds()))) << "the About box stays in the window";
        w.aboutOverlay.setVisible (false);
    }
}

// Names in scripts the editor's text face lacks ("Fuzz \u2620 \u65e5\u672c")
// showed as boxes in the bar and in the menu.
TEST_F (PluginWindowTest, PresetNamesInOtherScriptsAreDrawnFromASystemFontNotAsBoxes)
{
    // Each name is compared with the same count of box characters, one or two, as the test passes.
    // Differing images mean the characters were drawn from a font that has them.
    auto& menu = window().presetBar.presetMenu;
    const auto sameImage = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    // A character no font has is drawn as the face's box.
    const auto boxes = [] (int count) { return juce::String::repeatedString (juce::String::charToString (0x10FFFD), count); };
    const auto bar = [&] (const juce::String& name)
    {
        // Shows a name in the bar that has no entry in the preset list.
        menu.showUnlisted (name);
        return snapshot (menu);
    };
    const auto menuItem = [&] (const juce::String& name)
    {
        // Paints a single 600 by 60 menu item with the window's look and feel.
        return paintedImage (600, 60, [&] (juce::Graphics& g)
        {
            window().lookAndFeel->drawPopupMenuItem (g, { 0, 0, 600, 60 }, false, true, false, false, false, name, {},
                                                     nullptr, nullptr);
        });
    };

    const juce::String skull (juce::CharPointer_UTF8 ("\xe2\x98\xa0")), nihon (juce::CharPointer_UTF8 ("\xe6\x97\xa5\xe6\x9c\xac"));
    EXPECT_FALSE (sameImage (bar (skull), bar (boxes (1)))) << "the bar draws the skull";
    EXPECT_FALSE (sameImage (bar (nihon), bar (boxes (2)))) << "the bar draws the ideographs";
    EXPECT_FALSE (sameImage (menuItem (nihon), menuItem (boxes (2)))) << "the menu draws the ideographs";
}

// A path of 300 characters has no space to break at: the box ran 1150 px
// wide and still cut the text. Ordinary long text made boxes as wide as most
// of the screen.
TEST (EditorAlertLookAndFeel, LongTextWrapsIntoMoreLinesOfABoxOfSensibleWidth)
{
    // Two messages are used: one holding a 300-character path with no space, and one made of 24
    // ordinary sentences. Each box must be at most 720 wide. An 8-pixel strip starting 12 pixels
    // from the right edge, from y 30 down to 60 above the bottom, must hold no pixel within 60 of
    // the text colour. The text area must contain more than 200 such pixels.
    velmora::pluginLookAndFeel look;
    const auto path = "/home/user/.local/share/Velmora/Presets/Stompkin/User/" + juce::String::repeatedString ("a", 300) + ".vlp";
    const juce::String messages[] = {
        "The preset could not be saved to " + path + ". Please check that the folder exists.",
        juce::String::repeatedString ("A sentence of ordinary words that goes on for a while. ", 24).trim(),
    };

    for (const auto& message : messages)
    {
        SCOPED_TRACE (message.substring (0, 20));
        std::unique_ptr<juce::AlertWindow> box (look.createAlertWindow ("Save Preset", message, "OK", {}, {},
                                                                        juce::MessageBoxIconType::WarningIcon, 1, nullptr));
        EXPECT_LE (box->getWidth(), 720);

        // The text stops short of the frame: nothing of it in the margin on the right.
        const auto image = box->createComponentSnapshot (box->getLocalBounds(), false, 1.0f);
        const auto textColour = box->findColour (juce::AlertWindow::textColourId);
        const auto inked = [&] (juce::Colour c) { return closeTo (c, textColour, 60); };
        const juce::Rectangle<int> margin (box->getWidth() - 12, 30, 8, box->getHeight() - 90);
        EXPECT_EQ (countPixels (image, margin, inked), 0) << "text runs into the frame";
        EXPECT_GT (countPixels (image, { 100, 30, box->getWidth() - 130, box->getHeight() - 90 }, inked), 200) << "the text is drawn";
    }
}

// A news link of 200 000 characters froze the message thread for minutes:
// every line of the wrap measured ever longer beginnings of the word again.
TEST (EditorAlertLookAndFeel, AVeryLongWordIsCutIntoLinesThatFitAndKeepEveryCharacter)
{
    const auto font = velmora::EditorAlertLookAndFeel::messageFont();
    const auto word = "https://velmora.example/" + juce::String::repeatedString ("abc/defgh", 22000);
    const auto wrapped = velmora::EditorAlertWindow::wrapped (word, font, velmora::EditorAlertWindow::maximumTextWidth);

    const auto lines = juce::StringArray::fromLines (wrapped);
    EXPECT_GT (lines.size(), 1000);
    EXPECT_EQ (lines.joinIntoString (""), word) << "nothing lost, nothing added";
    for (const auto& line : lines)
        ASSERT_LE (font.getStringWidthFloat (line), velmora::EditorAlertWindow::maximumTextWidth + 0.5f) << line;
    EXPECT_TRUE (lines[1].endsWithChar ('/')) << "a path breaks between its folders: " << lines[1];
}

// Uses a 420 by 180 box. More than 200 reddish pixels, where red exceeds both green and blue by
// over 40, must fall in the square from 10 to 80. None may fall within 8 pixels of the top or left
// edge.
TEST (EditorAlertLookAndFeel, TheIconStaysInsideTheFrame)
{
    velmora::EditorAlertWindow box ("Save Preset", "The preset could not be saved.", juce::MessageBoxIconType::WarningIcon, nullptr);
    box.addButton ("OK", 0);
    box.setSize (420, 180);
    const auto image = box.createComponentSnapshot (box.getLocalBounds(), false, 1.0f);
    const auto reddish = [] (juce::Colour c) { return c.getRed() > c.getGreen() + 40 && c.getRed() > c.getBlue() + 40; };
    EXPECT_GT (countPixels (image, { 10, 10, 70, 70 }, reddish), 200) << "the warning sign is drawn";
    EXPECT_EQ (countPixels (image, { 0, 0, 420, 8 }, reddish), 0) << "nothing of it on the top edge";
    EXPECT_EQ (countPixels (image, { 0, 0, 8, 180 }, reddish), 0) << "nothing of it on the left edge";
}

// Hosts in touch or latch automation record only what arrives between a
// gesture's begin and end. HQ and randomise used to send bare values.
TEST_F (PluginWindowTest, EveryEditorActionThatSetsValuesIsAGesture)
{
    // Each action first moves its knob away from the default where needed, so that a double-click
    // reset really changes something, and is then recorded by a host listener.
    auto& w = window();
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    struct Action
    {
        const char* what;
        std::function<void()> prepare, perform;
    };
    auto& mix = w.smallKnobs.knob (velmora::ParameterTable::mix);
    auto& level = w.pedal.knob (velmora::ParameterTable::level);
    const Action actions[] = {
        { "HQ", [] {}, [&] { Mouse::click (w.presetBar.toggle (velmora::ParameterTable::hq), left); } },
        { "randomise", [] {}, [&] { Mouse::click (*w.presetBar.randButton, left); } },
        { "reset a small knob", [&] { mix.setValue (0.3, juce::sendNotificationSync); }, [&] { Mouse::doubleClick (mix); } },
        { "reset a pedal knob", [&] { level.setValue (0.3, juce::sendNotificationSync); }, [&] { Mouse::doubleClick (level); } },
    };

    for (const auto& action : actions)
    {
        SCOPED_TRACE (action.what);
        action.prepare();
        HostEvents host;
        processor.addListener (&host);
        action.perform();
        processor.removeListener (&host);

        // For every parameter that changed: its first event is a begin, its
        // last an end, and every value lies between a begin and its end.
        std::map<juce::String, int> open;
        int values = 0;
        for (const auto& event : host.events)
        {
            // Events read "kind index" with a value after it for value events, so the index is the
            // second word; "value 3 0.5000" gives "3".
            const auto index = event.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
            if (event.startsWith ("begin"))
                ++open[index];
            else if (event.startsWith ("end"))
                EXPECT_GE (--open[index], 0) << "an end without a begin for " << index;
            else
            {
                ++values;
                EXPECT_GT (open[index], 0) << "a value outside a gesture: " << event;
            }
        }
        EXPECT_GT (values, 0) << "the action set something";
        // Every begin must have been matched by an end, leaving each count at 0.
        for (const auto& [index, depth] : open)
            EXPECT_EQ (depth, 0) << "a gesture left open for " << index;
    }
}
