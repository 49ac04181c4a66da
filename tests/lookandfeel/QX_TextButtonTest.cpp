#include "editor/EditorTestSupport.h"
#include "lookandfeel/EditorColours.h"
#include "lookandfeel/QX_ResizableLabel.h"
#include "lookandfeel/QX_TextButton.h"
#include "lookandfeel/pluginLookAndFeel.h"

#include <gtest/gtest.h>

using namespace testing_support;
using velmora::QX_TextButton;

namespace
{
struct ButtonInWindow : ::testing::Test
{
    ButtonInWindow()
    {
        window.setBounds (0, 0, 400, 300);
        window.addAndMakeVisible (button);
        button.setBounds (100, 100, 80, 24);
        button.setButtonText ("Save");
    }

    int bubblesInWindow() const
    {
        int count = 0;
        for (auto* child : window.getChildren())
            count += dynamic_cast<velmora::helpPopupDisplayComponent*> (child) != nullptr ? 1 : 0;
        return count;
    }

    juce::Component window;
    QX_TextButton button { velmora::EditorColours::cream, velmora::EditorColours::cream };
};
} // namespace

TEST_F (ButtonInWindow, HelpBubbleAppearsBelowAfterTheHoverDelayAndGoesOnExit)
{
    button.setHelp ("Save Preset", &window);
    const auto at = Mouse::centre (button);

    button.mouseEnter (Mouse::event (button, at, {}));
    EXPECT_TRUE (button.isTimerRunning());
    EXPECT_EQ (button.getTimerInterval(), QX_TextButton::helpDelayMs);
    EXPECT_EQ (bubblesInWindow(), 0) << "nothing before the delay";

    button.timerCallback(); // the delay has passed
    ASSERT_NE (button.getHelpBubble(), nullptr);
    EXPECT_EQ (bubblesInWindow(), 1);
    EXPECT_TRUE (button.getHelpBubble()->isVisible());
    EXPECT_EQ (button.getHelpBubble()->getText(), "Save Preset");
    EXPECT_GT (button.getHelpBubble()->getBounds().getCentreY(), button.getBottom()) << "the bubble sits below the button";
    EXPECT_FALSE (button.isTimerRunning());

    button.mouseExit (Mouse::event (button, at, {}));
    EXPECT_EQ (button.getHelpBubble(), nullptr);
    EXPECT_EQ (bubblesInWindow(), 0);
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
}

TEST_F (ButtonInWindow, NoHelpWhenHelpIsNotEnabled)
{
    button.mouseEnter (Mouse::event (button, Mouse::centre (button), {}));
    EXPECT_FALSE (button.isTimerRunning());
}

TEST_F (ButtonInWindow, CompactHelpUsesTheSmallFont)
{
    button.setHelp ("News", &window, true);
    button.timerCallback();
    ASSERT_NE (button.getHelpBubble(), nullptr);
    EXPECT_FLOAT_EQ (button.getHelpBubble()->getFont().getHeight(), 12.0f);
}

TEST_F (ButtonInWindow, BackgroundIsASquareFillThatReactsToHoverAndPress)
{
    const juce::Colour background (0xFF4080C0);
    const auto base = background.withMultipliedSaturation (0.9f).withMultipliedAlpha (0.9f);
    struct Case
    {
        const char* name;
        bool over, down;
        juce::Colour expected;
    };
    for (const auto& c : { Case { "rest", false, false, base }, Case { "hover", true, false, base.contrasting (0.1f) },
                           Case { "pressed", true, true, base.contrasting (0.2f) } })
    {
        SCOPED_TRACE (c.name);
        const auto image = paintedImage (80, 24, [&] (juce::Graphics& g)
                                         { button.laf.drawButtonBackground (g, button, background, c.over, c.down); });
        // t = min(min(79, 23) * 0.45, 15) * 0.1 = 1.035: the fill covers (1.0175, 1.0175, 77.965, 21.965).
        EXPECT_TRUE (closeTo (image.getPixelAt (40, 12), c.expected, 2));
        EXPECT_TRUE (closeTo (image.getPixelAt (2, 2), c.expected, 2)) << "square corners";
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (79, 23).getAlpha(), 0);
        EXPECT_LT (image.getPixelAt (78, 22).getAlpha(), c.expected.getAlpha()) << "partly covered edge pixel";
    }
}

TEST_F (ButtonInWindow, DisabledButtonDrawsItsTextAtHalfAlpha)
{
    const auto strongestText = [this]
    {
        button.laf.font = juce::Font (20.0f, juce::Font::bold);
        const auto image = paintedImage (80, 24, [this] (juce::Graphics& g) { button.laf.drawButtonText (g, button, false, false); });
        juce::uint8 strongest = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x)
                strongest = std::max (strongest, image.getPixelAt (x, y).getAlpha());
        return strongest;
    };
    EXPECT_EQ (strongestText(), 255);
    button.setEnabled (false);
    EXPECT_NEAR (strongestText(), 128, 2);
}

TEST (QX_ResizableLabel, WrapsALongTextOntoAtMostTwoLinesInItsOwnFont)
{
    velmora::pluginLookAndFeel windowLook; // would force Bold 24 on an ordinary label
    juce::Component window;
    window.setLookAndFeel (&windowLook);
    velmora::QX_ResizableLabel label ("caption", "one two three four five six seven eight nine ten eleven twelve");
    window.addAndMakeVisible (label);
    label.setBounds (0, 0, 120, 80);
    label.setFont (juce::Font (20.0f));
    label.setColour (juce::Label::textColourId, juce::Colours::white);

    const auto image = snapshot (label);
    const auto rows = inkedRows (image, image.getBounds().reduced (1), 100);
    ASSERT_TRUE (rows.has_value());
    const int inkHeight = rows->second - rows->first + 1;
    EXPECT_GT (inkHeight, 20) << "more than one line";
    EXPECT_LE (inkHeight, 2 * 20 + 2) << "never more than two lines";
    window.setLookAndFeel (nullptr);
}
