/*
 * Tests a round colour knob on the input gain parameter, with session locks, placed in the fixture
 * window and bound through the bridge. Its cream fill disc grows with the value, measured by
 * counting cream pixels along the middle row. Hovering, and changes made without a held button,
 * show the value on a timer that the tests fire by calling `timerCallback` directly.
 * Shift-double-click opens a value field that reads dB text, a plain double-click resets to 0.5,
 * and the context menu locks the parameter in the processor's session.
 */
#include "editor/ControlFixture.h"
#include "editor/SessionLocks.h"
#include "editor/controls/QX_ColorKnob.h"
#include "lookandfeel/EditorColours.h"

using namespace testing_support;
using velmora::QX_ColorKnob;

namespace
{
// The background disc colour, checked near the knob's top edge where the fill does not reach.
const juce::Colour knobBackground { 0xCCABA69E };

class ColorKnobTest : public ControlFixture
{
protected:
    ColorKnobTest()
    {
        knob.setRange (0.0, 1.0, 0.0);
        knob.setDoubleClickReturnValue (true, 0.5, juce::ModifierKeys::altModifier);
        window.addAndMakeVisible (knob);
        // A 100 × 100 knob makes the fill's diameter in pixels equal to the value × 100.
        knob.setBounds (633, 1026, 100, 100);
        bridge.bind (knob);
    }

    // Built on the processor's own session, so a lock set through the knob's menu shows in
    // `processor.session().isLocked`.
    velmora::SessionLocks locks { processor.session() };
    QX_ColorKnob knob { knobBackground, velmora::EditorColours::cream, &processor.parameter (velmora::ParameterTable::igain), &locks };
};

/** Width of the cream disc along the knob's middle row. */
int fillDiameter (const juce::Image& image)
{
    // Counts pixels within 6 of cream along the one-pixel row at half height, so the count is the
    // disc's width there.
    return countPixels (image, { 0, image.getHeight() / 2, image.getWidth(), 1 },
                        [] (juce::Colour c) { return closeTo (c, velmora::EditorColours::cream, 6); });
}
} // namespace

TEST_F (ColorKnobTest, TheFillDiscGrowsWithTheValue)
{
    for (const auto& [value, diameter] : { std::pair { 0.0, 0 }, std::pair { 0.5, 50 }, std::pair { 1.0, 100 } })
    {
        SCOPED_TRACE (value);
        knob.setValue (value, juce::dontSendNotification);
        const auto image = snapshot (knob);
        EXPECT_NEAR (fillDiameter (image), diameter, 2);
        // The corner at (1, 1) lies outside both discs and stays transparent.
        EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0) << "outside the disc";
        // At 1.0 the fill covers the top of the background disc, so the background is checked only
        // below full value.
        if (value < 1.0)
        {
            EXPECT_TRUE (closeTo (image.getPixelAt (50, 3), knobBackground, 4)) << "background disc";
        }
    }
}

TEST_F (ColorKnobTest, RestingThePointerShowsTheValueUntilItLeaves)
{
    const auto at = Mouse::centre (knob);
    // Entering only starts the timer; the value is not shown yet.
    knob.mouseEnter (Mouse::event (knob, at, {}));
    EXPECT_FALSE (knob.valueDisplay);
    EXPECT_EQ (knob.getTimerInterval(), QX_ColorKnob::valueDisplayMs);

    // Firing the timer once shows the value and stops the timer until the pointer leaves.
    knob.timerCallback(); // 300 ms later
    EXPECT_TRUE (knob.valueDisplay);
    EXPECT_FALSE (knob.isTimerRunning());

    knob.mouseExit (Mouse::event (knob, at, {}));
    EXPECT_FALSE (knob.valueDisplay);
}

TEST_F (ColorKnobTest, AChangeWithoutAHeldButtonShowsTheValueForAMoment)
{
    knob.setValue (processor.parameter (velmora::ParameterTable::igain).getValue(), juce::dontSendNotification);
    const auto at = Mouse::centre (knob);
    knob.mouseEnter (Mouse::event (knob, at, {}));
    knob.timerCallback();
    // A wheel step while no button is held must move both the knob and its parameter.
    knob.mouseWheelMove (Mouse::event (knob, at, {}), juce::MouseWheelDetails { 0.0f, 0.5f, false, false, false });
    EXPECT_GT (processor.parameter (velmora::ParameterTable::igain).getValue(), 0.5f) << "the wheel turned the knob and its parameter";
    // The change shows the value and restarts the timer, so the display lasts until changes stop.
    EXPECT_TRUE (knob.valueDisplay);
    EXPECT_TRUE (knob.isTimerRunning());

    // After that timer fires, the name comes back even though the pointer is still over the knob.
    knob.timerCallback(); // 300 ms after the last step: the name returns although the pointer stays
    EXPECT_FALSE (knob.valueDisplay);
    EXPECT_FALSE (knob.isTimerRunning());
}

// Ctrl-click opens no menu and does not move the value.
TEST_F (ColorKnobTest, CtrlClickDoesNotOpenTheMenu)
{
    knob.setValue (0.4, juce::dontSendNotification);
    Mouse::click (knob, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_FALSE (closeOpenMenus());
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.4);
}

// The value is set with a synchronous notification, so the bridge carries 0.9 to the parameter
// before the reset brings both back to 0.5.
TEST_F (ColorKnobTest, DoubleClickReturnsToItsValue)
{
    knob.setValue (0.9, juce::sendNotificationSync);
    Mouse::doubleClick (knob);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
    EXPECT_FLOAT_EQ (processor.parameter (velmora::ParameterTable::igain).getValue(), 0.5f);
}

TEST_F (ColorKnobTest, ShiftDoubleClickOpensTheSameValueFieldAsThePedalKnobs)
{
    auto& gain = processor.parameter (velmora::ParameterTable::igain);
    // Gives the field its parent window, font and LookAndFeel; without this call the
    // shift-double-click has no field to open.
    knob.setUpValueEntry (&window, juce::Font (24.0f), window.getLookAndFeel());
    const auto open = [this]
    {
        Mouse::doubleClick (knob, juce::ModifierKeys::shiftModifier);
        return knob.getValueEditor();
    };

    // +6 dB stays +6 dB: shift-double-click types, it does not reset.
    knob.setValue (gain.getValueForText ("6"), juce::sendNotificationSync);
    auto* field = open();
    ASSERT_NE (field, nullptr);
    EXPECT_TRUE (field->isVisible());
    EXPECT_EQ (field->getText(), "6.0 dB");
    EXPECT_EQ (field->getHighlightedText(), field->getText());
    // Opening the field leaves +6 dB, normalized 0.625, as it was.
    EXPECT_FLOAT_EQ (gain.getValue(), 0.625f);

    // The same reading as the pedal knobs: the unit, a sign, the range.
    struct Case { const char* typed; float expectedDb; };
    // Cases run in order from one shared state. "-20" is taken as dB, "-30 dB" is held at the
    // lowest value, -24 dB, and "1.5e1" gives 15. "abc" leaves the 15 that the previous case set.
    for (const auto& c : { Case { "-20", -20.0f }, Case { "-30 dB", -24.0f }, Case { "1.5e1", 15.0f }, Case { "abc", 15.0f } })
    {
        SCOPED_TRACE (c.typed);
        field = open();
        // The double-click's presses touch the knob, so events are cleared after opening the field
        // and before the typed value is applied.
        host.events.clear(); // the double-click's own presses touch the knob
        field->setText (c.typed, false);
        field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        pumpMessages();
        EXPECT_FALSE (field->isVisible());
        // The parameter's range turns the normalized value back into dB for comparison.
        EXPECT_NEAR (gain.range.convertFrom0to1 (gain.getValue()), c.expectedDb, 1.0e-4f);
        const auto changed = juce::String (c.typed) != "abc";
        // A change makes three events, begin, value and end; text that is no number makes none.
        // The message lists the events when the count is wrong.
        EXPECT_EQ (host.events.size(), changed ? 3u : 0u) << "a change is one gesture; text that is no number is none: "
                                                           << juce::StringArray (host.events.data(), (int) host.events.size()).joinIntoString (", ");
    }

    // A plain double-click still resets.
    Mouse::doubleClick (knob);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
}

// The same lock menu as every parameter control, on the processor's locks.
TEST_F (ColorKnobTest, MenuLocksTheParameterAndShowsTheLockAsADot)
{
    juce::StringArray texts;
    // Builds the same menu a right-click would show, so its items can be read without opening it.
    const auto menu = knob.contextMenu.buildMenu();
    // Separators are skipped, and a ticked item gets a trailing "+", so the expected list shows no
    // entry ticked before locking.
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (! items.getItem().isSeparator)
            texts.add (items.getItem().text + (items.getItem().isTicked ? "+" : ""));
    EXPECT_EQ (texts, juce::StringArray ({ "Parameter: Input Gain", "Lock parameter", "Unlock All" }));

    knob.contextMenu.menuResult (velmora::QX_ControlContextualMenu::lockItem);
    EXPECT_TRUE (processor.session().isLocked (velmora::ParameterTable::igain));
    // A result of 0 is a dismissed menu and must leave the lock in place.
    knob.contextMenu.menuResult (0); // dismissed
    EXPECT_TRUE (processor.session().isLocked (velmora::ParameterTable::igain));

    // Draws a ticked, active, unhighlighted item with no text, so only the tick mark, drawn as a
    // dot, is inked.
    const auto dot = paintedImage (300, 44, [this] (juce::Graphics& g)
                                   { knob.laf.drawPopupMenuItem (g, { 0, 0, 300, 44 }, false, true, false, true, false,
                                                                 {}, {}, nullptr, nullptr); });
    // The base drawing's icon area is (4, 4, 47, 34): centre (27.5, 21), so the dot covers (25.5, 19) to (30.5, 24).
    const auto inked = [] (juce::Colour c) { return c.getAlpha() > 100; };
    // All ink must fall inside the 7 × 7 box at (25, 18) around the dot, and at least 12 pixels of
    // it, so the dot is neither missing nor spread.
    EXPECT_EQ (countPixels (dot, dot.getBounds(), inked), countPixels (dot, { 25, 18, 7, 7 }, inked));
    EXPECT_GE (countPixels (dot, { 25, 18, 7, 7 }, inked), 12);
}
