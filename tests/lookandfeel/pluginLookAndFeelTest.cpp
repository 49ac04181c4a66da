#include "editor/EditorTestSupport.h"
#include "lookandfeel/EditorColours.h"
#include "lookandfeel/EmbeddedResources.h"
#include "lookandfeel/helpPopupDisplayComponent.h"
#include "lookandfeel/pluginLookAndFeel.h"

#include <gtest/gtest.h>

using namespace testing_support;
using velmora::pluginLookAndFeel;

namespace
{
struct ThemedLookAndFeel : ::testing::Test
{
    ThemedLookAndFeel() { laf.applyEditorTheme(); }

    juce::Image menuItem (int width, int height, bool active, bool highlighted, bool ticked, const juce::String& text)
    {
        return paintedImage (width, height, [&] (juce::Graphics& g)
                             {
                                 laf.drawPopupMenuItem (g, { 0, 0, width, height }, false, active, highlighted, ticked,
                                                        false, text, {}, nullptr, nullptr);
                             });
    }

    pluginLookAndFeel laf;
};
} // namespace

TEST_F (ThemedLookAndFeel, TickedItemShowsADotOfDiameterTenInsteadOfATickMark)
{
    const auto image = menuItem (300, 44, true, false, true, {});
    // Icon area (5, 5, L - 6, 30) with L = min(296, 40 * 5 / 4) = 50: centre (27, 20), dot from (23, 16) to (33, 26).
    const auto inked = [] (juce::Colour c) { return c.getAlpha() > 128; };
    const int inDot = countPixels (image, { 23, 16, 10, 10 }, inked);
    const int everywhere = countPixels (image, image.getBounds(), inked);
    EXPECT_EQ (inDot, everywhere) << "something other than the dot was drawn";
    EXPECT_NEAR (inDot, 78, 12) << "a filled circle of diameter 10 covers about 78 pixels";
    EXPECT_TRUE (closeTo (image.getPixelAt (28, 21), velmora::EditorColours::cream));
}

TEST_F (ThemedLookAndFeel, DisabledItemIsDrawnAtThirtyPercentButKeepsItsHighlightBar)
{
    const auto plain = menuItem (400, 44, false, false, false, "Unlock All");
    juce::uint8 strongestText = 0;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 400; ++x)
            strongestText = std::max (strongestText, plain.getPixelAt (x, y).getAlpha());
    EXPECT_NEAR (strongestText, 0.3 * 255, 4);

    // The bar, rounded rectangle (6, 4, 388, 36), is drawn before the fade.
    const auto highlighted = menuItem (400, 44, false, true, false, "Unlock All");
    EXPECT_TRUE (closeTo (highlighted.getPixelAt (300, 6), velmora::EditorColours::cream));
    EXPECT_EQ (highlighted.getPixelAt (300, 2).getAlpha(), 0);
}

TEST_F (ThemedLookAndFeel, MenuFontShrinksToTheItemHeightOverOnePointThree)
{
    const auto capHeight = [this] (int itemHeight)
    {
        const auto image = menuItem (400, itemHeight, true, false, false, "HHHH");
        const auto rows = inkedRows (image, image.getBounds());
        return rows ? rows->second - rows->first + 1 : 0;
    };
    const auto tall = capHeight (80);  // 80 / 1.3 > 34: the full Default 34
    const auto small = capHeight (30); // capped at 30 / 1.3 = 23.08
    ASSERT_GT (tall, 0);
    EXPECT_NEAR ((double) small / tall, (30.0 / 1.3) / 34.0, 0.07);
}

TEST_F (ThemedLookAndFeel, SeparatorIsADarkLineOverALightOne)
{
    const auto image = paintedImage (200, 20, [this] (juce::Graphics& g)
                                     { laf.drawPopupMenuItem (g, { 0, 0, 200, 20 }, true, true, false, false, false,
                                                              {}, {}, nullptr, nullptr); });
    EXPECT_EQ (image.getPixelAt (100, 9).getARGB(), 0x33000000u);
    EXPECT_EQ (image.getPixelAt (100, 10).getARGB(), 0x66FFFFFFu);
    EXPECT_EQ (image.getPixelAt (2, 9).getAlpha(), 0) << "the line stops 5 pixels from each side";
    EXPECT_EQ (countPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; }), 2 * 190);
}

TEST_F (ThemedLookAndFeel, BubbleIsARoundedRectangleWithoutAnArrow)
{
    juce::Component owner;
    velmora::helpPopupDisplayComponent bubble (owner, juce::Font (24.0f));
    bubble.setLookAndFeel (&laf);
    const juce::Rectangle<float> body (20.0f, 30.0f, 100.0f, 40.0f);
    const auto image = paintedImage (140, 120, [&] (juce::Graphics& g)
                                     { laf.drawBubble (g, bubble, { 70.0f, 110.0f }, body); });
    bubble.setLookAndFeel (nullptr);

    const auto outside = [&] (int x, int y) { return ! body.expanded (1.5f).contains ((float) x, (float) y); };
    int paintedOutside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 140; ++x)
            paintedOutside += (outside (x, y) && image.getPixelAt (x, y).getAlpha() > 0) ? 1 : 0;
    EXPECT_EQ (paintedOutside, 0) << "an arrow towards the tip was drawn";
    EXPECT_EQ (image.getPixelAt (19, 29).getAlpha(), 0) << "corners are rounded";
    EXPECT_TRUE (closeTo (image.getPixelAt (70, 50), velmora::EditorColours::darkTranslucent, 4));
}

TEST_F (ThemedLookAndFeel, PopupMenuBackgroundLeavesTheCornersTransparent)
{
    const auto image = paintedImage (200, 100, [this] (juce::Graphics& g) { laf.drawPopupMenuBackground (g, 200, 100); });
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (199, 99).getAlpha(), 0);
    EXPECT_TRUE (closeTo (image.getPixelAt (100, 50), velmora::EditorColours::darkTranslucent, 4));
}

TEST (PluginLookAndFeel, LabelFontsFollowTheComponentNameNotTheLabelsOwnFont)
{
    pluginLookAndFeel laf;
    struct Case
    {
        const char* name;
        bool bold;
        float height;
    };
    for (const auto& c : { Case { "presetMenu", false, 28.0f }, Case { "pluginVersion", false, 18.0f },
                           Case { "about_title", true, 24.0f }, Case { "about_contentBox", false, 20.0f },
                           Case { "about_versionLabel", false, 20.0f }, Case { "about_footerLabel", false, 20.0f },
                           Case { "", true, 24.0f }, Case { "somethingElse", true, 24.0f } })
    {
        SCOPED_TRACE (c.name);
        juce::Label label (c.name);
        label.setFont (juce::Font (40.0f, juce::Font::italic));
        const auto font = laf.getLabelFont (label);
        const auto expected = c.bold ? velmora::EmbeddedResources::boldTypeface() : velmora::EmbeddedResources::regularTypeface();
        EXPECT_EQ (font.getTypefacePtr(), expected);
        EXPECT_FLOAT_EQ (font.getHeight(), c.height);
    }
}

TEST (PluginLookAndFeel, ComboBoxTextSitsInALabelNamedAfterTheBox)
{
    pluginLookAndFeel laf;
    struct Case
    {
        const char* name;
        juce::Rectangle<int> labelBounds;
        float fontHeight;
    };
    for (const auto& c : { Case { "logoMenu", { 1, 1, 206 - 58 + 15, 56 }, 24.0f },
                           Case { "presetMenu", { 1, 0, 205, 57 }, 24.0f },
                           Case { "other", { 1, 0, 205, 57 }, 28.0f } })
    {
        SCOPED_TRACE (c.name);
        juce::ComboBox box (c.name);
        box.setLookAndFeel (&laf);
        box.setBounds (0, 0, 206, 58);
        box.addItem ("Item", 1);
        box.setSelectedId (1, juce::dontSendNotification);

        juce::Label* label = nullptr;
        for (auto* child : box.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                label = l;
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getName(), juce::String (c.name));
        EXPECT_EQ (label->getBounds(), c.labelBounds);
        EXPECT_FLOAT_EQ (laf.getComboBoxFont (box).getHeight(), c.fontHeight);
        box.setLookAndFeel (nullptr);
    }
}

TEST (PluginLookAndFeel, ComboBoxIsAFlatFillWithAnOutlineAndNoArrow)
{
    pluginLookAndFeel laf;
    juce::ComboBox box ("presetMenu");
    box.setLookAndFeel (&laf);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
    const auto image = paintedImage (120, 40, [&] (juce::Graphics& g) { laf.drawComboBox (g, 120, 40, false, 80, 0, 40, 40, box); });
    box.setLookAndFeel (nullptr);

    EXPECT_EQ (image.getPixelAt (0, 20), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (119, 20), juce::Colours::red);
    EXPECT_EQ (countPixels (image, { 1, 1, 118, 38 }, [] (juce::Colour c) { return c != juce::Colours::black; }), 0)
        << "only the fill inside the outline: no arrow, no button";
}

TEST (PluginLookAndFeel, MenusOpenInsideTheTargetsParent)
{
    pluginLookAndFeel laf;
    juce::Component window, knob, elsewhere;
    window.addChildComponent (knob);

    EXPECT_EQ (laf.getParentComponentForMenuOptions (juce::PopupMenu::Options().withTargetComponent (&knob)), &window);
    EXPECT_EQ (laf.getParentComponentForMenuOptions (
                   juce::PopupMenu::Options().withTargetComponent (&elsewhere).withParentComponent (&window)),
               &window);
    EXPECT_EQ (laf.getParentComponentForMenuOptions (juce::PopupMenu::Options()), nullptr);
}

TEST (PluginLookAndFeel, CornerResizerDrawsAlternatingStripesAndTheFrameNothing)
{
    pluginLookAndFeel laf;
    const auto corner = paintedImage (40, 40, [&] (juce::Graphics& g) { laf.drawCornerResizer (g, 40, 40, false, false); });
    EXPECT_TRUE (closeTo (corner.getPixelAt (39, 1), laf.lightColour, 40)) << "a light stripe reaches the top right";
    EXPECT_GT (countPixels (corner, corner.getBounds(), [&] (juce::Colour c) { return closeTo (c, laf.darkColour, 20); }), 20);
    EXPECT_EQ (corner.getPixelAt (2, 2).getAlpha(), 0) << "the top-left triangle stays clear";

    const auto frame = paintedImage (100, 80, [&] (juce::Graphics& g) { laf.drawResizableFrame (g, 100, 80, juce::BorderSize<int> (4)); });
    EXPECT_EQ (countPixels (frame, frame.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);
}

TEST (PluginLookAndFeel, AMenuInsideTheEditorKeepsItsRoundedCornersSeeThrough)
{
    pluginLookAndFeel laf;
    laf.applyEditorTheme();
    juce::Component window, knob;
    window.setLookAndFeel (&laf);
    window.setBounds (0, 0, 800, 600);
    window.addAndMakeVisible (knob);
    knob.setBounds (100, 100, 50, 50);

    juce::PopupMenu menu;
    menu.setLookAndFeel (&laf);
    menu.addItem (1, "Lock parameter");
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&knob));

    juce::Component* menuWindow = nullptr;
    for (auto* child : window.getChildren())
        if (child != &knob)
            menuWindow = child;
    ASSERT_NE (menuWindow, nullptr) << "the menu opened inside the window";
    EXPECT_FALSE (menuWindow->isOpaque());
    EXPECT_TRUE (closeOpenMenus());
    window.setLookAndFeel (nullptr);
}
