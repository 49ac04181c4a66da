#include "editor/RepaintWithoutVBlank.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
void runMessageLoopFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
    {
        testing_support::pumpMessages();
        juce::Thread::sleep (5);
    }
}
} // namespace

// Where the display's blanks reach the window (always on Linux), the watcher
// never takes the painting over from JUCE, on screen or off it.
TEST (RepaintWithoutVBlank, LeavesThePaintingToJuceWhereTheDisplayBlanks)
{
    juce::Component window;
    window.setBounds (0, 0, 240, 120);
    velmora::RepaintWithoutVBlank watcher (window);

    runMessageLoopFor (800);
    EXPECT_FALSE (watcher.isPaintingItself()) << "off screen, no blank is owed";

    window.addToDesktop (0);
    window.setVisible (true);
    runMessageLoopFor (1200);
    EXPECT_FALSE (watcher.isPaintingItself()) << "on screen, the blanks come";
}
