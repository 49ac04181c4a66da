#include "editor/ControlFixture.h"
#include "editor/EditorFixture.h"
#include "editor/controls/KnobDrag.h"
#include "editor/controls/KnobKeys.h"
#include "lookandfeel/EditorColours.h"
#include "lookandfeel/EmbeddedResources.h"

#include <algorithm>

using namespace testing_support;
using velmora::KnobKeys;

TEST (KnobKeys, ArrowsStepPagesJumpHomeAndEndGoToTheEnds)
{
    using K = juce::KeyPress;
    const auto shift = juce::ModifierKeys::shiftModifier;
    struct Case
    {
        K key;
        double from, expected;
    };
    for (const auto& c : { Case { K (K::upKey), 0.5, 0.51 }, Case { K (K::rightKey), 0.5, 0.51 },
                           Case { K (K::downKey), 0.5, 0.49 }, Case { K (K::leftKey), 0.5, 0.49 },
                           Case { K (K::upKey, shift, 0), 0.5, 0.501 }, Case { K (K::downKey, shift, 0), 0.5, 0.499 },
                           Case { K (K::pageUpKey), 0.5, 0.6 }, Case { K (K::pageDownKey), 0.5, 0.4 },
                           Case { K (K::homeKey), 0.7, 0.0 }, Case { K (K::endKey), 0.2, 1.0 },
                           Case { K (K::upKey), 0.995, 1.0 }, Case { K (K::pageDownKey), 0.05, 0.0 } })
    {
        SCOPED_TRACE (c.key.getTextDescription() + " from " + juce::String (c.from));
        const auto after = KnobKeys::proportionAfter (c.key, c.from);
        ASSERT_TRUE (after.has_value());
        EXPECT_NEAR (*after, c.expected, 1e-12);
    }

    // Keys that are not the knob's, or that the host and the system use.
    for (const auto& key : { K (K::tabKey), K ('a'), K (K::upKey, juce::ModifierKeys::ctrlModifier, 0),
                             K (K::spaceKey), K (K::returnKey) })
        EXPECT_FALSE (KnobKeys::proportionAfter (key, 0.5).has_value()) << key.getTextDescription();
}

TEST (KnobDrag, ShiftMakesTheDragTenTimesFinerAtAnyMomentWithoutAJump)
{
    velmora::KnobDrag drag;
    drag.begin ({ 10.0f, 200.0f });
    auto value = drag.follow (0.5, { 10.0f, 150.0f }, false); // 50 px up: a fifth of the range
    EXPECT_NEAR (value, 0.7, 1e-12);
    value = drag.follow (value, { 10.0f, 100.0f }, true); // shift held for the next 50 px
    EXPECT_NEAR (value, 0.72, 1e-12);
    value = drag.follow (value, { 10.0f, 125.0f }, false); // shift let go: 25 px down
    EXPECT_NEAR (value, 0.62, 1e-12);
    EXPECT_EQ (drag.follow (0.99, { 10.0f, -500.0f }, false), 1.0);
    EXPECT_TRUE (velmora::KnobDrag::handles (juce::ModifierKeys::shiftModifier));
    EXPECT_FALSE (velmora::KnobDrag::handles (juce::ModifierKeys::ctrlModifier)) << "the slider's velocity drag";
}

namespace
{
/** The editor on a real (virtual) screen, where the keyboard focus lives. */
class KeyboardAccess : public EditorFixture
{
protected:
    KeyboardAccess()
    {
        processor.prepareToPlay (48000.0, 256);
        editor = openEditor();
        editor->addToDesktop (0);
        editor->setVisible (true);
        processor.addListener (&host);
        pumpMessages();
    }

    ~KeyboardAccess() override
    {
        processor.removeListener (&host);
        closeOpenMenus();
        editor.reset();
        pumpMessages();
    }

    velmora::QX_Plugin_Window& window() { return *editor->window; }

    /** A key as the user presses it: through the window's peer to the
        focused control's listeners and handlers, then, for Tab, to the
        next control. */
    void press (const juce::KeyPress& key)
    {
        ASSERT_NE (editor->getPeer(), nullptr);
        editor->getPeer()->handleKeyPress (key);
        pumpMessages(); // the desktop reports focus changes a moment later
    }

    /** A left click at the centre of a control, through the window's peer
        as the system delivers it. */
    void click (juce::Component& control)
    {
        auto* peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto at = editor->getLocalPoint (&control, control.getLocalBounds().getCentre()).toFloat();
        const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (mouse, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                juce::MouseInputSource::defaultPressure, 0.0f, now);
        peer->handleMouseEvent (mouse, at, {}, juce::MouseInputSource::defaultPressure, 0.0f, now + 10);
        pumpMessages();
    }

    static juce::KeyPress key (int code, juce::ModifierKeys mods = {}) { return { code, mods, 0 }; }

    std::unique_ptr<StompkinAudioProcessorEditor> editor;
    HostEvents host;
};
} // namespace

TEST_F (KeyboardAccess, TabWalksTheControlsInVisualOrderAndTheRingFollows)
{
    auto& w = window();
    // As the eye reads them: each row left to right, the pedal, the small
    // knobs below it, then the bar at the top and the logo menu.
    const auto leftToRight = [] (std::vector<juce::Component*> row)
    {
        std::stable_sort (row.begin(), row.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });
        return row;
    };
    std::vector<juce::Component*> knobs;
    for (auto* c : w.pedal.controls())
        if (c != w.pedal.footswitch.get())
            knobs.push_back (c);
    std::vector<juce::Component*> order = leftToRight (knobs);
    order.push_back (w.pedal.footswitch.get());
    for (const auto& row : { leftToRight (w.smallKnobs.controls()), leftToRight (w.presetBar.controls()) })
        order.insert (order.end(), row.begin(), row.end());
    order.push_back (&w.logoMenu);
    ASSERT_EQ (order.front(), &w.pedal.knob (velmora::ParameterTable::level));
    ASSERT_EQ (order[4], &w.smallKnobs.knob (velmora::ParameterTable::comp)) << "GATE is the leftmost small knob";
    ASSERT_FALSE (w.newsComponent->isVisible()) << "the newsfeed is off here; its bell's stop is tested with the news";

    w.pedal.knob (velmora::ParameterTable::level).grabKeyboardFocus();
    pumpMessages();
    for (size_t i = 1; i <= order.size(); ++i)
    {
        press (key (juce::KeyPress::tabKey));
        const auto* expected = order[i % order.size()]; // and round again
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), expected) << "stop " << i;
        EXPECT_EQ (w.focusRing.shownAround(), expected) << "stop " << i;
    }

    press (key (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), order.back()) << "shift-tab goes back";
    EXPECT_FALSE (w.pedal.lamp->getWantsKeyboardFocus()) << "the lamp is no control";
}

TEST_F (KeyboardAccess, TheRingIsDrawnAroundTheFocusedKnobAndAClickHidesIt)
{
    auto& w = window();
    const auto creamRingPixels = [&]
    {
        const auto image = w.createComponentSnapshot (w.getLocalBounds(), false, 1.0f);
        // A thin band where the ring passes left of the Tone knob's axis.
        const auto axis = juce::Point<int> (618 + (int) velmora::EmbeddedResources::knobAxisX, 172 + (int) velmora::EmbeddedResources::knobAxisY);
        const juce::Rectangle<int> band (axis.x - 88 - 3, axis.y - 10, 6, 20);
        return countPixels (image, band, [] (juce::Colour c) { return closeTo (c, velmora::EditorColours::cream, 12); });
    };
    const auto before = creamRingPixels();

    w.pedal.knob (velmora::ParameterTable::level).grabKeyboardFocus();
    pumpMessages();
    press (key (juce::KeyPress::tabKey));
    ASSERT_EQ (w.focusRing.shownAround(), &w.pedal.knob (velmora::ParameterTable::tonelo));
    EXPECT_GT (creamRingPixels(), before + 20);

    click (w.pedal.knob (velmora::ParameterTable::dist));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &w.pedal.knob (velmora::ParameterTable::dist));
    EXPECT_EQ (w.focusRing.shownAround(), nullptr) << "focus from a click shows no ring";
    EXPECT_EQ (creamRingPixels(), before);

    press (key (juce::KeyPress::upKey)); // the keyboard again: the ring comes back
    EXPECT_EQ (w.focusRing.shownAround(), &w.pedal.knob (velmora::ParameterTable::dist));
}

TEST_F (KeyboardAccess, EveryKnobTurnsWithTheKeysAsOneGestureAndMarksThePreset)
{
    auto& w = window();
    struct Knob
    {
        juce::Slider* control;
        velmora::QX_NewFloatParameter* parameter;
    };
    for (const auto& k : { Knob { &w.pedal.knob (velmora::ParameterTable::level), &processor.parameter (velmora::ParameterTable::level) }, Knob { &w.pedal.knob (velmora::ParameterTable::tonelo), &processor.parameter (velmora::ParameterTable::tonelo) },
                           Knob { &w.pedal.knob (velmora::ParameterTable::dist), &processor.parameter (velmora::ParameterTable::dist) }, Knob { &w.smallKnobs.knob (velmora::ParameterTable::comp), &processor.parameter (velmora::ParameterTable::comp) },
                           Knob { &w.smallKnobs.knob (velmora::ParameterTable::igain), &processor.parameter (velmora::ParameterTable::igain) }, Knob { &w.smallKnobs.knob (velmora::ParameterTable::ogain), &processor.parameter (velmora::ParameterTable::ogain) },
                           Knob { &w.smallKnobs.knob (velmora::ParameterTable::mix), &processor.parameter (velmora::ParameterTable::mix) } })
    {
        SCOPED_TRACE (k.parameter->getName (64));
        k.parameter->setValueNotifyingHost (0.5f);
        w.periodicUpdate();
        processor.session().setPresetModified (false);
        k.control->grabKeyboardFocus();
        pumpMessages();
        host.events.clear();
        const auto index = juce::String (k.parameter->getParameterIndex());

        press (key (juce::KeyPress::upKey));
        EXPECT_NEAR (k.parameter->getValue(), 0.51f, 1e-6f);
        EXPECT_EQ (host.events, (std::vector<juce::String> { "begin " + index, "value " + index + " 0.5100", "end " + index }));
        EXPECT_TRUE (processor.session().presetModified());

        press (key (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier));
        EXPECT_NEAR (k.parameter->getValue(), 0.509f, 1e-6f);
        press (key (juce::KeyPress::pageDownKey));
        EXPECT_NEAR (k.parameter->getValue(), 0.409f, 1e-6f);
        press (key (juce::KeyPress::endKey));
        EXPECT_EQ (k.parameter->getValue(), 1.0f);
        press (key (juce::KeyPress::homeKey));
        EXPECT_EQ (k.parameter->getValue(), 0.0f);
        EXPECT_EQ ((double) k.control->getValue(), 0.0);
    }
}

TEST_F (KeyboardAccess, SpaceAndReturnPressTheFootswitchAndTheButtons)
{
    auto& w = window();
    w.pedal.footswitch->grabKeyboardFocus();
    pumpMessages();
    const auto powerBefore = processor.parameter (velmora::ParameterTable::power).getValue();
    press (key (juce::KeyPress::spaceKey));
    EXPECT_NE (processor.parameter (velmora::ParameterTable::power).getValue(), powerBefore);
    press (key (juce::KeyPress::returnKey));
    EXPECT_EQ (processor.parameter (velmora::ParameterTable::power).getValue(), powerBefore);

    w.presetBar.toggle (velmora::ParameterTable::hq).grabKeyboardFocus();
    pumpMessages();
    press (key (juce::KeyPress::spaceKey));
    EXPECT_EQ (processor.parameter (velmora::ParameterTable::hq).getValue(), 1.0f);
}

TEST_F (KeyboardAccess, ShiftDragTurnsAKnobFinely)
{
    auto& w = window();
    for (auto* knob : { static_cast<juce::Slider*> (&w.pedal.knob (velmora::ParameterTable::tonelo)), static_cast<juce::Slider*> (&w.smallKnobs.knob (velmora::ParameterTable::mix)) })
    {
        for (const auto& [mods, expectedChange] : { std::pair { juce::ModifierKeys(), 0.2 },
                                                    std::pair { juce::ModifierKeys (juce::ModifierKeys::shiftModifier), 0.02 } })
        {
            knob->setValue (0.5, juce::sendNotificationSync);
            const auto at = Mouse::centre (*knob);
            const auto down = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
            knob->mouseDown (Mouse::event (*knob, at, down));
            knob->mouseDrag (Mouse::event (*knob, at.translated (0.0f, -50.0f), down, 1, at));
            knob->mouseUp (Mouse::event (*knob, at.translated (0.0f, -50.0f), mods, 1, at));
            juce::ModifierKeys::currentModifiers = {};
            EXPECT_NEAR (knob->getValue(), 0.5 + expectedChange, 1e-9) << knob->getName() << (mods.isShiftDown() ? " shift" : "");
        }
    }
}

TEST_F (KeyboardAccess, ScreenReadersHearEachControlsNameAndValue)
{
    auto& w = window();
    processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.75f);
    processor.parameter (velmora::ParameterTable::ogain).setValueNotifyingHost (processor.parameter (velmora::ParameterTable::ogain).getValueForText ("-6"));
    w.periodicUpdate();

    struct Case
    {
        juce::Component* control;
        juce::String title, value;
    };
    for (const auto& c : { Case { &w.pedal.knob (velmora::ParameterTable::dist), "Sustain", processor.parameter (velmora::ParameterTable::dist).getText (0.75f, 2) },
                           Case { &w.smallKnobs.knob (velmora::ParameterTable::ogain), "Output Gain", processor.parameter (velmora::ParameterTable::ogain).getText (processor.parameter (velmora::ParameterTable::ogain).getValue(), 2) },
                           Case { w.pedal.footswitch.get(), "Power", {} }, Case { w.presetBar.saveButton.get(), "Save Preset", {} },
                           Case { w.presetBar.prevButton.get(), "Previous Preset", {} } })
    {
        SCOPED_TRACE (c.title);
        auto* handler = c.control->getAccessibilityHandler();
        ASSERT_NE (handler, nullptr);
        EXPECT_EQ (handler->getTitle(), c.title);
        if (c.value.isNotEmpty())
        {
            ASSERT_NE (handler->getValueInterface(), nullptr);
            EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), c.value);
        }
    }
    EXPECT_EQ (processor.parameter (velmora::ParameterTable::dist).getText (0.75f, 2), "75.0 %");
    EXPECT_EQ (w.pedal.footswitch->getDescription(), "On");
    EXPECT_EQ (w.pedal.lamp->getAccessibilityHandler(), nullptr) << "the lamp is no control";
}

TEST_F (KeyboardAccess, TheLogoMenuOpensOnEveryClickAndFromTheKeyboard)
{
    auto& w = window();
    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        click (w.logoMenu);
        EXPECT_TRUE (closeOpenMenus()) << "click " << attempt << " opened the menu";
    }

    w.logoMenu.grabKeyboardFocus();
    pumpMessages();
    press (key (juce::KeyPress::downKey));
    EXPECT_EQ (w.logoMenu.getSelectedId(), 0) << "the arrows choose nothing by themselves";
    EXPECT_TRUE (closeOpenMenus()) << "they open the menu instead";
    EXPECT_TRUE (services->opened.isEmpty());
}

TEST_F (KeyboardAccess, FocusBackFromAMenuOrDialogShowsTheRingOnlyIfTheKeyboardOpenedIt)
{
    auto& w = window();
    // A dialog or menu window takes the focus for a while, then the system
    // hands it back to the editor's window, which gives it to the control.
    const auto dialogComesAndGoes = [&]
    {
        closeOpenMenus();
        editor->getPeer()->handleFocusLoss();
        {
            juce::TextEditor dialog;
            dialog.setBounds (0, 0, 200, 40);
            dialog.addToDesktop (0);
            dialog.setVisible (true);
            dialog.grabKeyboardFocus();
            pumpMessages();
            juce::Thread::sleep (400); // longer than a click takes to move the focus
        }
        pumpMessages();
        editor->getPeer()->handleFocusGain();
        pumpMessages();
    };

    services->presets.answers = { false, false, false, false };
    for (auto* control : std::initializer_list<juce::Component*> { &w.logoMenu, w.presetBar.saveButton.get(), w.presetBar.delButton.get() })
    {
        SCOPED_TRACE (control->getName());
        click (*control);
        dialogComesAndGoes();
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), control);
        EXPECT_EQ (w.focusRing.shownAround(), nullptr) << "clicked with the mouse: no ring afterwards";
    }

    // Reached and pressed with the keyboard: the ring is back with the focus.
    w.presetBar.nextButton->grabKeyboardFocus();
    pumpMessages();
    press (key (juce::KeyPress::tabKey));
    ASSERT_EQ (w.focusRing.shownAround(), w.presetBar.saveButton.get());
    dialogComesAndGoes();
    EXPECT_EQ (w.focusRing.shownAround(), w.presetBar.saveButton.get());
}
