/*
 * Checks that lock flags set from the controls' context menus reach the processor's
 * lockedParameters table and come back from it. The fixture builds two film-strip pedal knobs, the
 * footswitch and two colour knobs on processor parameters. It registers each parameter with a
 * ParameterLockSync together with the flag its menu raises for unlock all. tick() runs sync.update
 * against the processor's table, as the editor's timer would, so a menu choice reaches the table
 * only after a tick. restoreFrom copies the table back into the controls.
 */
#include "editor/ControlFixture.h"
#include "editor/ParameterLockSync.h"
#include "editor/controls/FilmStripKnob.h"
#include "editor/controls/QX_ColorKnob.h"
#include "editor/controls/QX_ImageButton.h"
#include "lookandfeel/EmbeddedResources.h"

using namespace testing_support;
using velmora::EmbeddedResources;

namespace
{
/** The pedal knobs, the footswitch and two small knobs, their locks carried
    into the processor's table as the editor's tick does. */
class ParameterLockTest : public ControlFixture
{
protected:
    // Pedal knobs keep the unlock-all flag on their context menu, the footswitch on a menu held
    // through a pointer, and colour knobs on the knob itself. Each registration therefore passes
    // the address of a different member.
    ParameterLockTest()
    {
        for (auto* knob : { &drive, &tone })
            sync.addControl (knob->parameter, &knob->contextMenu.unlockAllRequested);
        sync.addControl (footswitch.parameter, &footswitch.contextMenu->unlockAllRequested);
        for (auto* knob : { &in, &mix })
            sync.addControl (knob->parameter, &knob->menuUnlockAllRequested);
    }

    void tick() { sync.update (processor.lockedParameters); }

    // Writes a temporary .vlp file whose root element carries each given pair as an attribute.
    // Callers delete the file after loading it.
    juce::File presetWith (std::initializer_list<std::pair<const char*, double>> values)
    {
        juce::XmlElement element ("Stompkin_Preset");
        element.setAttribute ("presetName", "Test");
        for (const auto& [name, value] : values)
            element.setAttribute (name, value);
        const auto file = juce::File::createTempFile (".vlp");
        EXPECT_TRUE (element.writeTo (file));
        return file;
    }

    // Returns the tick of the "Lock parameter" item. It also returns false when the menu has no
    // such item, so a missing item reads as unlocked.
    static bool lockTicked (const juce::PopupMenu& menu)
    {
        for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
            if (items.getItem().text == "Lock parameter")
                return items.getItem().isTicked;
        return false;
    }

    // Both pedal knobs draw from this single strip.
    const velmora::FilmStrip strip { EmbeddedResources::knobStrip (EmbeddedResources::Knob::drive), nullptr };
    velmora::FilmStripKnob drive { strip, processor.dist }, tone { strip, processor.tonelo };
    velmora::QX_ImageButton footswitch { "footswitch", processor.power };
    velmora::QX_ColorKnob in { {}, {}, processor.igain }, mix { {}, {}, processor.mix };
    velmora::ParameterLockSync sync;
};
} // namespace

// Drive and input are locked before the preset loads, so they keep 0.2 and 0.3 even though the
// file sets Sustain and IGAIN. Tone is not locked and takes the file's 0.8.
TEST_F (ParameterLockTest, LockedKnobsKeepTheirValuesWhenAPresetLoads)
{
    processor.dist->setValueNotifyingHost (0.2f);
    processor.igain->setValueNotifyingHost (0.3f);
    drive.contextMenu.menuResult (velmora::QX_ControlContextualMenu::lockItem);
    in.menuResult (velmora::QX_ColorKnob::lockItem);
    tick();
    EXPECT_TRUE (processor.lockedParameters[(size_t) drive.parameterIndex]);
    EXPECT_TRUE (processor.lockedParameters[(size_t) in.parameterIndex]);

    const auto preset = presetWith ({ { "Sustain", 0.9 }, { "Tone", 0.8 }, { "IGAIN", 0.7 } });
    ASSERT_TRUE (processor.loadPresetFile (preset));
    preset.deleteFile();

    EXPECT_FLOAT_EQ (processor.dist->getValue(), 0.2f);
    EXPECT_FLOAT_EQ (processor.igain->getValue(), 0.3f);
    EXPECT_FLOAT_EQ (processor.tonelo->getValue(), 0.8f) << "unlocked knobs follow the preset";
}

// Runs three times, each with a different requester of unlock all: a pedal knob's menu, a colour
// knob, and the footswitch's menu. Choosing result 1 on all four knobs must leave mix locked after
// a tick. After the second tick every parameter's flag and table entry is off. Every unlock-all
// flag is also reset, so it cannot fire again on the next tick.
TEST_F (ParameterLockTest, UnlockAllFromAnyControlClearsEveryLockInOneTick)
{
    for (const auto requester : { 0, 1, 2 })
    {
        SCOPED_TRACE (requester);
        drive.contextMenu.menuResult (1);
        tone.contextMenu.menuResult (1);
        in.menuResult (1);
        mix.menuResult (1);
        tick();
        ASSERT_TRUE (processor.lockedParameters[(size_t) mix.parameterIndex]);

        if (requester == 0)
            tone.contextMenu.menuResult (velmora::QX_ControlContextualMenu::unlockAllItem);
        else if (requester == 1)
            mix.menuResult (velmora::QX_ColorKnob::unlockAllItem);
        else
            footswitch.contextMenu->menuResult (velmora::QX_ControlContextualMenu::unlockAllItem);
        tick();

        for (auto* p : { processor.dist, processor.tonelo, processor.igain, processor.mix, processor.power })
        {
            EXPECT_FALSE (p->locked) << p->paramID;
            EXPECT_FALSE (processor.lockedParameters[(size_t) p->getParameterIndex()]) << p->paramID;
        }
        EXPECT_FALSE (tone.contextMenu.unlockAllRequested || mix.menuUnlockAllRequested
                      || footswitch.contextMenu->unlockAllRequested);
    }
}

// restoreFrom pushes the table into the controls without a tick, as a newly built editor would.
// The menus then show drive and mix ticked. Choosing lock on mix toggles from that shown state, so
// mix ends unlocked.
TEST_F (ParameterLockTest, ANewEditorShowsTheLocksKeptByTheProcessor)
{
    processor.lockedParameters[(size_t) processor.dist->getParameterIndex()] = true;
    processor.lockedParameters[(size_t) processor.mix->getParameterIndex()] = true;
    sync.restoreFrom (processor.lockedParameters);

    EXPECT_TRUE (lockTicked (drive.contextMenu.buildMenu()));
    EXPECT_FALSE (lockTicked (tone.contextMenu.buildMenu()));
    EXPECT_TRUE (lockTicked (mix.buildMenu()));
    EXPECT_FALSE (lockTicked (in.buildMenu()));

    mix.menuResult (velmora::QX_ColorKnob::lockItem); // toggles what the menu showed
    EXPECT_FALSE (processor.mix->locked);
}

// The drive knob's menu starts with a section header naming its parameter as Sustain, followed by
// a separator.
TEST_F (ParameterLockTest, PedalKnobMenuNamesItsParameter)
{
    const auto menu = drive.contextMenu.buildMenu();
    juce::PopupMenu::MenuItemIterator items (menu);
    ASSERT_TRUE (items.next());
    EXPECT_TRUE (items.getItem().isSectionHeader);
    EXPECT_EQ (items.getItem().text, "Parameter: Sustain");
    ASSERT_TRUE (items.next());
    EXPECT_TRUE (items.getItem().isSeparator);
}
