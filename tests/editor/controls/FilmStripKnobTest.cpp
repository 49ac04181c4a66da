/*
 * Tests a film-strip rotary knob bound to the dist parameter. A fixture builds the knob the way
 * the editor does, puts it in a window and binds it to the processor's parameter through the
 * bridge, while `host.events` records what the host hears. Each test first sets a value silently.
 * It then drives the knob with synthesized mouse events or through the shift-double-click value
 * field. Finally it checks the drawn frame, the knob and parameter values, and the begin/value/end
 * events of each gesture. Key presses on the field are followed by `pumpMessages`, because the
 * field reacts through posted messages.
 */
#include "editor/ControlFixture.h"
#include "editor/controls/FilmStripKnob.h"
#include "lookandfeel/EmbeddedResources.h"

using namespace testing_support;
using velmora::EmbeddedResources;
using velmora::FilmStripKnob;

namespace
{
/** The Sustain knob, set up as the editor sets it up. */
class FilmStripKnobTest : public ControlFixture
{
protected:
    // The reset value comes from the parameter's own default rather than a literal, so the reset
    // test follows any change to that default.
    FilmStripKnobTest()
    {
        knob.setName ("distDriveSlider");
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        // A continuous 0 to 1 range with no step makes the knob's value the parameter's normalized
        // value, which is what `setValue` below relies on when it gives both the same number.
        knob.setRange (0.0, 1.0, 0.0);
        knob.setDoubleClickReturnValue (true, processor.parameter (velmora::ParameterTable::dist).getDefaultValue(), juce::ModifierKeys::altModifier);
        knob.setTextValueSuffix ({});
        window.addAndMakeVisible (knob);
        // 213 × 181 is the size of one strip frame; the pixel comparison in
        // `DrawsTheFrameOfItsValue` walks exactly this area.
        knob.setBounds (828, 172, 213, 181);
        knob.setupPopups (&window);
        knob.menuEnabled = true;
        bridge.bind (knob, &processor.parameter (velmora::ParameterTable::dist));
    }

    // Puts knob and parameter at the same value without a gesture, then clears `host.events`, so a
    // test's checks see only the events its own actions cause.
    void setValue (double v)
    {
        knob.setValue (v, juce::dontSendNotification);
        processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost ((float) v);
        host.events.clear();
    }

    // Dereferences the pointer straight away, so every caller relies on a shift-double-click
    // having created the field.
    velmora::KnobPopupEditorComponent& openValueEditor()
    {
        Mouse::doubleClick (knob, juce::ModifierKeys::shiftModifier);
        return *knob.getValueEditor();
    }

    // Calls `keyPressed` on the editor directly instead of routing the key through a focused peer.
    static void press (juce::TextEditor& editor, int keyCode)
    {
        editor.keyPressed (juce::KeyPress (keyCode));
        pumpMessages(); // the text editor answers keys through a posted message
    }

    // The first strip is the design-size one and the second, passed by pointer, the sharper
    // source. The parameter pointer is what the value bubble and value field format their text
    // with.
    FilmStripKnob knob { velmora::FilmStrip (EmbeddedResources::knobStrip (EmbeddedResources::Knob::drive, 1),
                                              &EmbeddedResources::knobStrip (EmbeddedResources::Knob::drive, 2)),
                         &processor.parameter (velmora::ParameterTable::dist) };
};
} // namespace

TEST_F (FilmStripKnobTest, DrawsTheFrameOfItsValue)
{
    const auto& frames = EmbeddedResources::knobStrip (EmbeddedResources::Knob::drive);
    // With frame 127 at value 1.0, the middle value 0.5 × 127 = 63.5 is expected as frame 63, so
    // the mapping must not round up.
    for (const auto& [value, frame] : { std::pair { 0.0, 0 }, std::pair { 0.5, 63 }, std::pair { 1.0, 127 } })
    {
        SCOPED_TRACE (frame);
        setValue (value);
        EXPECT_EQ (knob.currentFrame(), frame);
        const auto drawn = snapshot (knob);
        const auto expected = frames.frame (frame);
        int differing = 0;
        // Only every third pixel in each direction is compared, at a tolerance of 1 per channel,
        // which keeps the check quick while still catching a wrong frame.
        for (int y = 0; y < 181; y += 3)
            for (int x = 0; x < 213; x += 3)
                differing += closeTo (drawn.getPixelAt (x, y), expected.getPixelAt (x, y), 1) ? 0 : 1;
        EXPECT_EQ (differing, 0);
    }
}

TEST_F (FilmStripKnobTest, RightOrCtrlClickOpensTheMenuAndNeverChangesTheValue)
{
    // Both the right button and ctrl with the left button must act as a menu click.
    for (const auto mods : { juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier) })
    {
        setValue (0.3);
        const auto at = Mouse::centre (knob);
        knob.mouseDown (Mouse::event (knob, at, mods));
        // A 100-pixel upward drag would turn the knob under a plain left drag; here it must leave
        // the value at 0.3.
        knob.mouseDrag (Mouse::event (knob, at.translated (0.0f, -100.0f), mods, 1, at));
        knob.mouseUp (Mouse::event (knob, at.translated (0.0f, -100.0f), {}, 1, at));
        // The synthesized events leave the global modifier state set; clearing it keeps the next
        // iteration and later tests from starting with a button held.
        juce::ModifierKeys::currentModifiers = {};

        EXPECT_DOUBLE_EQ (knob.getValue(), 0.3);
        EXPECT_TRUE (host.events.empty());
        // `closeOpenMenus` reports whether a menu was open and closes it, so each iteration starts
        // with no menu.
        EXPECT_TRUE (closeOpenMenus()) << "the lock menu was open";
    }
}

TEST_F (FilmStripKnobTest, ShiftDoubleClickOpensTheValueFieldAboveTheKnob)
{
    setValue (0.5);
    auto& editor = openValueEditor();
    EXPECT_TRUE (editor.isVisible());
    EXPECT_EQ (editor.getText(), processor.parameter (velmora::ParameterTable::dist).getText (0.5f, 2));
    // The field must sit above the knob (its bottom less than 10 px below the knob's top) and be
    // centred on it to within 1 px.
    EXPECT_LT (editor.getBottom(), knob.getY() + 10);
    EXPECT_NEAR (editor.getBounds().getCentreX(), knob.getBounds().getCentreX(), 1);
    EXPECT_FALSE (knob.getValuePopup()->isVisible());
    EXPECT_EQ (host.values(), 0) << "opening the field changes nothing";
}

TEST_F (FilmStripKnobTest, ReturnAppliesTheTypedValueAsOneGesture)
{
    setValue (0.5);
    auto& editor = openValueEditor();
    // Cleared again because the double-click that opened the field may have recorded events; only
    // the typed change is checked.
    host.events.clear();
    editor.setText ("75", false);
    press (editor, juce::KeyPress::returnKey);

    const auto expected = processor.parameter (velmora::ParameterTable::dist).getValueForText ("75");
    EXPECT_FALSE (editor.isVisible());
    EXPECT_FLOAT_EQ ((float) knob.getValue(), expected);
    EXPECT_FLOAT_EQ (processor.parameter (velmora::ParameterTable::dist).getValue(), expected);
    // Exactly three events must be recorded: one begin, one value formatted to four decimals, and
    // one end, with nothing between them.
    EXPECT_EQ (host.events, (std::vector<juce::String> { "begin 1", "value 1 " + juce::String (expected, 4), "end 1" }));
}

TEST_F (FilmStripKnobTest, EscapeFocusLossOrTheSameValueChangeNothing)
{
    setValue (0.5);
    {
        auto& editor = openValueEditor();
        editor.setText ("10", false);
        // Escape closes the field without applying the typed "10".
        press (editor, juce::KeyPress::escapeKey);
        EXPECT_FALSE (editor.isVisible());
    }
    {
        auto& editor = openValueEditor();
        editor.setText ("10", false);
        editor.focusLost (juce::Component::focusChangedByMouseClick);
        // Focus loss is answered through a posted message, so the field only closes once messages
        // are pumped.
        pumpMessages();
        EXPECT_FALSE (editor.isVisible());
    }
    {
        auto& editor = openValueEditor(); // shows the current value; Return on it is not a change
        press (editor, juce::KeyPress::returnKey);
    }
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
    EXPECT_EQ (host.values(), 0);
}

TEST_F (FilmStripKnobTest, TextThatIsNoNumberChangesNothing)
{
    // Includes an empty field, bare dots, spaces, trailing words, a unit this parameter does not
    // use and a doubled sign; each must close the field and leave the value at 0.6.
    for (const auto* typed : { "", ".", "..", " ", "abc", "12a", "12 apples", "5 dB", "--3" })
    {
        SCOPED_TRACE (juce::String ("\"") + typed + "\"");
        setValue (0.6);
        auto& editor = openValueEditor();
        editor.setText (typed, false);
        press (editor, juce::KeyPress::returnKey);
        EXPECT_FALSE (editor.isVisible());
        EXPECT_DOUBLE_EQ (knob.getValue(), 0.6);
        EXPECT_EQ (host.values(), 0);
    }
}

TEST_F (FilmStripKnobTest, TheFieldOpensWithItsTextSelectedSoTypingReplacesIt)
{
    setValue (0.5);
    auto& editor = openValueEditor();
    EXPECT_EQ (editor.getHighlightedText(), editor.getText());
    // 4.5 is the contrast ratio WCAG asks of normal text, checked between the selected text and
    // its highlight.
    EXPECT_GE (contrastRatio (editor.findColour (juce::TextEditor::highlightedTextColourId),
                              editor.findColour (juce::TextEditor::highlightColourId)), 4.5)
        << "the selected value reads clearly";
    // Because the whole text opens selected, inserting at the caret replaces it, and the field
    // holds only "25".
    editor.insertTextAtCaret ("25");
    EXPECT_EQ (editor.getText(), "25");
    press (editor, juce::KeyPress::returnKey);
    EXPECT_FLOAT_EQ (processor.parameter (velmora::ParameterTable::dist).getValue(), processor.parameter (velmora::ParameterTable::dist).getValueForText ("25"));
}

TEST_F (FilmStripKnobTest, ATypedNumberIsReadWholeWithItsUnitAndLimitedToTheRange)
{
    // Every character typed reaches the field: a minus or an exponent is
    // part of the number, never silently dropped ("-20" was read as 20 %,
    // "1e2" as 12 %).
    struct Case { const char* typed; float expected; };
    // Typed text is read as a percent and held to 0 to 1. "-20" falls to 0 and "1e2" = 100 % rises
    // to 1.0. "250" is held at 1.0. "25 %", "+40%" and "2.5e1" give 0.25, 0.4 and 0.25, and " 7.5
    // " gives 0.075.
    for (const auto& c : { Case { "-20", 0.0f }, Case { "1e2", 1.0f }, Case { "250", 1.0f }, Case { "25 %", 0.25f },
                           Case { "+40%", 0.4f }, Case { " 7.5 ", 0.075f }, Case { "2.5e1", 0.25f } })
    {
        SCOPED_TRACE (c.typed);
        setValue (0.6);
        auto& editor = openValueEditor();
        editor.insertTextAtCaret (c.typed);
        // Checks that the field kept every character, sign and exponent included, before Return
        // parses it.
        EXPECT_EQ (editor.getText(), c.typed);
        press (editor, juce::KeyPress::returnKey);
        EXPECT_FLOAT_EQ (processor.parameter (velmora::ParameterTable::dist).getValue(), c.expected);
        // Each case starts from 0.6 and lands elsewhere, so exactly one value reaches the host,
        // clamped ones included.
        EXPECT_EQ (host.values(), 1);
    }
}

TEST_F (FilmStripKnobTest, DoubleClickAndAltClickResetToTheDefaultAsAGesture)
{
    const auto reset = processor.parameter (velmora::ParameterTable::dist).getDefaultValue();
    // Both reset paths must yield the same default and wrap the change in a begin/end pair.
    for (const bool altClick : { false, true })
    {
        SCOPED_TRACE (altClick ? "alt-click" : "double-click");
        setValue (0.9);
        if (altClick)
            Mouse::click (knob, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier));
        else
            Mouse::doubleClick (knob);
        EXPECT_FLOAT_EQ ((float) knob.getValue(), reset);
        EXPECT_FLOAT_EQ (processor.parameter (velmora::ParameterTable::dist).getValue(), reset);
        ASSERT_FALSE (host.events.empty());
        EXPECT_EQ (host.events.front(), "begin 1");
        EXPECT_EQ (host.events.back(), "end 1");
    }
}

TEST_F (FilmStripKnobTest, DragUpTurnsTheKnobInsideOneGesture)
{
    setValue (0.2);
    // At 250 pixels for the full range, 125 pixels up adds 0.5: 0.2 + 0.5 = 0.7, within 0.02.
    Mouse::drag (knob, -125.0f); // the full range takes 250 pixels
    EXPECT_NEAR (knob.getValue(), 0.7, 0.02);
    EXPECT_NEAR (processor.parameter (velmora::ParameterTable::dist).getValue(), 0.7, 0.02);
    ASSERT_GE (host.events.size(), 3u);
    EXPECT_EQ (host.events.front(), "begin 1");
    EXPECT_EQ (host.events.back(), "end 1");
    // The whole drag must be a single gesture, not one per mouse step.
    EXPECT_EQ (std::count (host.events.begin(), host.events.end(), "begin 1"), 1);
}

TEST_F (FilmStripKnobTest, ValueBubbleFollowsThePointer)
{
    setValue (0.25);
    auto& bubble = *knob.getValuePopup();
    const auto at = Mouse::centre (knob);

    knob.mouseEnter (Mouse::event (knob, at, {}));
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_EQ (bubble.getText(), processor.parameter (velmora::ParameterTable::dist).getText (0.25f, 2));
    // Entering starts the timer at `bubbleRefreshMs`, which keeps the bubble text current while
    // the pointer stays.
    EXPECT_EQ (knob.getTimerInterval(), FilmStripKnob::bubbleRefreshMs);
    EXPECT_LT (bubble.getBottom(), knob.getBottom()) << "shown above the knob";

    knob.setValue (0.75, juce::sendNotificationSync); // automation or a drag
    // The timer callback is run by hand, standing in for the next refresh tick.
    knob.timerCallback();
    EXPECT_EQ (bubble.getText(), processor.parameter (velmora::ParameterTable::dist).getText (0.75f, 2));

    knob.mouseExit (Mouse::event (knob, at, {}));
    EXPECT_FALSE (bubble.isVisible());
    // Leaving hides the bubble and stops the timer, so no refresh runs while the pointer is away.
    EXPECT_FALSE (knob.isTimerRunning());
}

TEST_F (FilmStripKnobTest, TheBubbleComesBackOnTheFirstHoverAfterTheLockMenu)
{
    setValue (0.4);
    auto& bubble = *knob.getValuePopup();
    const auto at = Mouse::centre (knob);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    // Hover, right-click for the menu, release, choose an entry. The pointer
    // then sat over the menu, which takes its events; the knob heard no exit.
    knob.mouseEnter (Mouse::event (knob, at, {}));
    knob.mouseDown (Mouse::event (knob, at, right));
    knob.mouseUp (Mouse::event (knob, at, {}));
    juce::ModifierKeys::currentModifiers = {};
    ASSERT_TRUE (closeOpenMenus());
    // The menu was closed without a choice; calling `menuResult` with the lock item stands in for
    // choosing it.
    knob.contextMenu.menuResult (velmora::QX_ControlContextualMenu::lockItem);
    EXPECT_FALSE (bubble.isVisible());

    // No exit was heard before this enter, yet the bubble must show again with the current value.
    knob.mouseEnter (Mouse::event (knob, at, {}));
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_EQ (bubble.getText(), processor.parameter (velmora::ParameterTable::dist).getText (0.4f, 2));
}
