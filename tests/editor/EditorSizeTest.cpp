#include "editor/EditorFixture.h"
#include "editor/EditorSize.h"
#include "editor/LogoMenu.h"

#include <optional>

using namespace testing_support;
using velmora::EditorSize;

TEST (EditorSize, StoredSizesWithinTheLimitsAreKeptAndOthersBecomeTheNearestAllowed)
{
    struct Case
    {
        int w, h, expectedW, expectedH;
    };
    for (const auto& c : { Case { 933, 720, 933, 720 }, Case { 1000, 700, 1000, 700 }, Case { 622, 1440, 622, 1440 },
                           Case { 0, 0, 622, 480 }, Case { -5, 300, 622, 480 }, Case { 5000, 5000, 1866, 1440 },
                           Case { 400, 300, 622, 480 }, Case { 1866, 1441, 1866, 1440 }, Case { 0, 1000, 1296, 1000 } })
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        EXPECT_EQ (EditorSize::usable (c.w, c.h), juce::Rectangle<int> (c.expectedW, c.expectedH));
    }
}

class EditorSizing : public EditorFixture
{
};

TEST_F (EditorSizing, AFreshInstanceOpensAtTheDefaultSize)
{
    auto editor = openEditor();
    EXPECT_EQ (editor->getWidth(), 933);
    EXPECT_EQ (editor->getHeight(), 720);
    EXPECT_FLOAT_EQ (editor->windowScale(), 933.0f / 1400.0f);
    EXPECT_NEAR (editor->corner->getAlpha(), velmora::QX_ResizableCornerComponent::restingAlpha, 0.01f) << "the handle shows faintly until hovered";
    EXPECT_FALSE (editor->isResizable()) << "the host offers no resize control of its own";
}

TEST_F (EditorSizing, CornerDragsStayWithinTheLimitsAtTheFixedAspect)
{
    auto editor = openEditor();
    for (const auto& [w, h] : { std::pair { 100, 100 }, std::pair { 5000, 4000 }, std::pair { 1200, 700 } })
    {
        editor->constrainer.setBoundsForComponent (editor.get(), { 0, 0, w, h }, false, false, true, true);
        EXPECT_GE (editor->getWidth(), 622);
        EXPECT_LE (editor->getWidth(), 1866);
        EXPECT_GE (editor->getHeight(), 480);
        EXPECT_LE (editor->getHeight(), 1440);
        EXPECT_NEAR ((double) editor->getWidth() / editor->getHeight(), 1.2958333, 0.003);
    }
}

TEST_F (EditorSizing, TheCornerShowsAtRestBrightensOnHoverAndADoubleClickRestoresTheDefaultSize)
{
    auto editor = openEditor();
    editor->setSize (1866, 1440);
    auto& corner = *editor->corner;

    // At rest the grip can be seen: the corner differs from the window under it.
    const auto area = corner.getBounds();
    const auto shown = editor->createComponentSnapshot (area, false, 1.0f);
    corner.setVisible (false);
    const auto hidden = editor->createComponentSnapshot (area, false, 1.0f);
    corner.setVisible (true);
    int differing = 0;
    for (int y = 0; y < shown.getHeight(); ++y)
        for (int x = 0; x < shown.getWidth(); ++x)
            differing += closeTo (shown.getPixelAt (x, y), hidden.getPixelAt (x, y), 12) ? 0 : 1;
    EXPECT_GE (differing, shown.getWidth() * shown.getHeight() / 10) << "the grip is visible before any hover";

    corner.mouseEnter (Mouse::event (corner, {}, {}));
    EXPECT_FLOAT_EQ (corner.getAlpha(), 1.0f);
    corner.mouseExit (Mouse::event (corner, {}, {}));
    EXPECT_NEAR (corner.getAlpha(), velmora::QX_ResizableCornerComponent::restingAlpha, 0.01f);

    corner.mouseDoubleClick (Mouse::event (corner, {}, {}, 2));
    EXPECT_EQ (editor->getBounds().getWidth(), 933);
    EXPECT_EQ (editor->getBounds().getHeight(), 720);
}

TEST_F (EditorSizing, AReopenedEditorComesBackAtItsLastSize)
{
    openEditor()->setSize (1100, 849);
    auto editor = openEditor();
    EXPECT_EQ (editor->getWidth(), 1100);
    EXPECT_EQ (editor->getHeight(), 849);
}

TEST_F (EditorSizing, WithSaveGuiSizeTheSettingsFileSizeWins)
{
    processor.settings().guiSizeSaved = true;
    openEditor()->setSize (1200, 926); // closing writes the size into the settings file
    velmora::QX_PluginSettings reread;
    reread.loadSettings();
    EXPECT_EQ (reread.savedWidth, 1200);
    EXPECT_EQ (reread.savedHeight, 926);

    processor.session().setLastEditorSize (700, 540); // what a host state would say
    auto editor = openEditor();
    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 926);
}

TEST_F (EditorSizing, AnUnusableRememberedSizeOpensAtTheNearestAllowedSize)
{
    processor.session().setLastEditorSize (40000, 3);
    auto editor = openEditor();
    EXPECT_EQ (editor->getWidth(), 1866);
    EXPECT_EQ (editor->getHeight(), 1440);
}

TEST_F (EditorSizing, ManyEditorsOpenAndCloseWhileAudioRuns)
{
    processor.prepareToPlay (48000.0, 128);
    juce::AudioBuffer<float> buffer (2, 128);
    juce::MidiBuffer midi;
    auto second = openEditor();
    for (int i = 0; i < 20; ++i)
    {
        auto editor = openEditor();
        editor->window->periodicUpdate();
        buffer.clear();
        processor.processBlock (buffer, midi);
    }
    processor.parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.9f);
    second->window->periodicUpdate();
    EXPECT_FLOAT_EQ ((float) second->window->pedal.knob (velmora::ParameterTable::dist).getValue(), 0.9f) << "the editor left open still follows";
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 128; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
}

//==============================================================================
TEST (EditorSize, TheLargestSizeInARoomKeepsTheAspectAndTheLimits)
{
    struct Case
    {
        int roomW, roomH, expectedW, expectedH;
    };
    for (const auto& c : { Case { 3840, 2160, 1866, 1440 }, Case { 1920, 1080, 1399, 1080 }, Case { 1920, 1022, 1324, 1022 },
                           Case { 1300, 2000, 1300, 1003 }, Case { 500, 400, 622, 480 }, Case { 1866, 1440, 1866, 1440 } })
    {
        SCOPED_TRACE (juce::String (c.roomW) + " x " + juce::String (c.roomH));
        const auto size = EditorSize::largestWithin (c.roomW, c.roomH);
        EXPECT_EQ (size, juce::Rectangle<int> (c.expectedW, c.expectedH));
        if (c.roomW >= 622 && c.roomH >= 480)
        {
            EXPECT_TRUE (size.getWidth() <= c.roomW && size.getHeight() <= c.roomH);
        }
    }
}

namespace
{
/** A 1920 x 1080 display with a 40-pixel panel at the top, as a laptop has. */
class EditorOnASmallScreen : public EditorFixture
{
protected:
    static inline const juce::Rectangle<int> area { 0, 40, 1920, 1040 };

    std::unique_ptr<StompkinAudioProcessorEditor> openOnScreen()
    {
        auto editor = openEditor();
        services->screenArea = area;
        editor->parentHierarchyChanged(); // as when the host puts it on that display
        return editor;
    }

    static void chooseSize (StompkinAudioProcessorEditor& editor, int id)
    {
        editor.window->logoMenu.setSelectedId (id, juce::sendNotificationSync);
    }

    /** The Size entry as the logo menu would show it now. */
    static std::optional<juce::PopupMenu::Item> sizeItem (StompkinAudioProcessorEditor& editor, int id)
    {
        const auto menu = editor.window->logoMenu.currentMenu();
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == id)
                return it.getItem();
        return std::nullopt;
    }
};
} // namespace

TEST_F (EditorOnASmallScreen, BigFromTheMenuIsShownAtTheLargestSizeThatFitsAndStillRemembered)
{
    auto editor = openOnScreen();
    chooseSize (*editor, velmora::LogoMenu::sizeBig);

    EXPECT_EQ (editor->getLocalBounds(), EditorSize::largestWithin (1920, 1040));
    EXPECT_LE (editor->getHeight(), area.getHeight());
    EXPECT_FLOAT_EQ (editor->windowScale(), (float) editor->getWidth() / 1400.0f);
    EXPECT_EQ (editor->wantedSize(), juce::Rectangle<int> (1866, 1440));
    EXPECT_EQ (processor.session().lastEditorWidth(), 1866) << "the project keeps the size asked for";

    // The menu ticks what was chosen and says what Big gets here.
    ASSERT_TRUE (sizeItem (*editor, velmora::LogoMenu::sizeBig).has_value());
    EXPECT_TRUE (sizeItem (*editor, velmora::LogoMenu::sizeBig)->isTicked);
    EXPECT_EQ (sizeItem (*editor, velmora::LogoMenu::sizeBig)->text,
               "Big (" + juce::String (editor->getWidth()) + juce::String::fromUTF8 (" \xc3\x97 ")
                   + juce::String (editor->getHeight()) + " on this screen)");
    EXPECT_FALSE (sizeItem (*editor, velmora::LogoMenu::sizeDefault)->isTicked);
    EXPECT_EQ (sizeItem (*editor, velmora::LogoMenu::sizeDefault)->text, "Default");

    chooseSize (*editor, velmora::LogoMenu::sizeSmall);
    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (622, 480));
    EXPECT_TRUE (sizeItem (*editor, velmora::LogoMenu::sizeSmall)->isTicked);
    EXPECT_FALSE (sizeItem (*editor, velmora::LogoMenu::sizeBig)->isTicked);
}

TEST_F (EditorOnASmallScreen, AStoredSizeThatDoesNotFitOpensSmallerAndIsKeptInTheSettings)
{
    processor.settings().guiSizeSaved = true;
    processor.settings().savedWidth = 1866;
    processor.settings().savedHeight = 1440;
    {
        auto editor = openOnScreen();
        EXPECT_EQ (editor->getLocalBounds(), EditorSize::largestWithin (1920, 1040));
    }
    velmora::QX_PluginSettings reread;
    reread.loadSettings();
    EXPECT_EQ (reread.savedWidth, 1866) << "closing writes the size asked for, not the clamped one";
    EXPECT_EQ (reread.savedHeight, 1440);

    // On a display with room for it, the same setting opens big again.
    auto editor = openEditor();
    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (1866, 1440));
}

TEST_F (EditorOnASmallScreen, TheWindowStaysOnTheScreenWhenItGrowsAndTheCornerStaysWithinReach)
{
    auto editor = openEditor();
    services->screenArea = area;
    auto* editorPointer = editor.get();

    // The Standalone's window, placed low and to the right (kept off the
    // real desktop: the screen here is the fake one).
    juce::DocumentWindow frame ("Stompkin", juce::Colours::black, 0, false);
    frame.setUsingNativeTitleBar (false);
    frame.setTitleBarHeight (30);
    frame.setContentNonOwned (editorPointer, true);
    frame.setTopLeftPosition (900, 500);
    frame.setVisible (true);

    // A drag towards the bottom-right corner of the screen and past it.
    editor->constrainer.setBoundsForComponent (editorPointer, { 0, 0, 3000, 3000 }, false, false, true, true);
    const auto shown = editor->getScreenBounds();
    EXPECT_LE (shown.getRight(), area.getRight());
    EXPECT_LE (shown.getBottom(), area.getBottom());
    EXPECT_GE (editor->getWidth(), 622);

    // Big from the menu: as large as the screen allows, and moved back onto it.
    chooseSize (*editor, velmora::LogoMenu::sizeBig);
    editor->timerCallback();
    const auto chromeWidth = frame.getWidth() - editor->getWidth(), chromeHeight = frame.getHeight() - editor->getHeight();
    EXPECT_GE (chromeHeight, 30) << "the title bar is counted";
    EXPECT_EQ (editor->getLocalBounds(), EditorSize::largestWithin (1920 - chromeWidth, 1040 - chromeHeight));
    EXPECT_TRUE (area.contains (frame.getScreenBounds())) << frame.getScreenBounds().toString();

    frame.clearContentComponent();
}

TEST_F (EditorOnASmallScreen, TheSizeInForceIsTickedWhenTheWindowAroundItFitsItToTheScreen)
{
    // A laptop screen with less than 720 pixels to spare: Default does not
    // fit, and the Standalone's window, fitting itself to the screen, sets
    // the editor to the largest size that does, before the editor does.
    auto editor = openEditor();
    services->screenArea = { 0, 0, 1366, 700 };
    const auto fits = EditorSize::largestWithin (1366, 700);
    ASSERT_LT (fits.getWidth(), 933);
    editor->setBounds (editor->getBounds().withSize (fits.getWidth(), fits.getHeight()));
    EXPECT_EQ (editor->getLocalBounds(), fits);

    EXPECT_EQ (editor->wantedSize(), juce::Rectangle<int> (933, 720));
    ASSERT_TRUE (sizeItem (*editor, velmora::LogoMenu::sizeDefault).has_value());
    EXPECT_TRUE (sizeItem (*editor, velmora::LogoMenu::sizeDefault)->isTicked);
    EXPECT_FALSE (sizeItem (*editor, velmora::LogoMenu::sizeBig)->isTicked);
    EXPECT_FALSE (sizeItem (*editor, velmora::LogoMenu::sizeSmall)->isTicked);

    // A size the user drags to with the corner is a new wish.
    editor->setSize (700, 540);
    EXPECT_EQ (editor->wantedSize(), juce::Rectangle<int> (700, 540));
    EXPECT_FALSE (sizeItem (*editor, velmora::LogoMenu::sizeDefault)->isTicked);
}
