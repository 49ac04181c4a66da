#include "editor/EditorFixture.h"
#include "editor/EditorSize.h"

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
    EXPECT_FLOAT_EQ (editor->corner->getAlpha(), 0.0f) << "the handle is invisible until hovered";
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

TEST_F (EditorSizing, CornerAppearsOnHoverAndADoubleClickRestoresTheDefaultSize)
{
    auto editor = openEditor();
    editor->setSize (1866, 1440);
    auto& corner = *editor->corner;
    corner.mouseEnter (Mouse::event (corner, {}, {}));
    EXPECT_FLOAT_EQ (corner.getAlpha(), 1.0f);
    corner.mouseExit (Mouse::event (corner, {}, {}));
    EXPECT_FLOAT_EQ (corner.getAlpha(), 0.0f);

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
    processor.settings->guiSizeSaved = true;
    openEditor()->setSize (1200, 926); // closing writes the size into the settings file
    velmora::QX_PluginSettings reread;
    reread.loadSettings();
    EXPECT_EQ (reread.savedWidth, 1200);
    EXPECT_EQ (reread.savedHeight, 926);

    processor.lastEditorWidth = 700; // what a host state would say
    processor.lastEditorHeight = 540;
    auto editor = openEditor();
    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 926);
}

TEST_F (EditorSizing, AnUnusableRememberedSizeOpensAtTheNearestAllowedSize)
{
    processor.lastEditorWidth = 40000;
    processor.lastEditorHeight = 3;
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
    processor.dist->setValueNotifyingHost (0.9f);
    second->window->periodicUpdate();
    EXPECT_FLOAT_EQ ((float) second->window->driveKnob->getValue(), 0.9f) << "the editor left open still follows";
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 128; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
}
