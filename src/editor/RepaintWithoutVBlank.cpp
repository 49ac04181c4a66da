/*
 * Watches a window for vertical-blank callbacks. If five checks 100 ms apart pass while the window
 * is on screen and no blank has arrived, it takes over and flushes pending repaints 60 times a
 * second. The first blank that arrives hands painting back and restores the 100 ms checks.
 */
#include "editor/RepaintWithoutVBlank.h"

namespace velmora
{

namespace
{
constexpr int watchIntervalMs = 100;
constexpr int watchesBeforeTakingOver = 5; // half a second: displays blank 24 to 240 times a second
constexpr int paintsPerSecond = 60;
} // namespace

RepaintWithoutVBlank::RepaintWithoutVBlank (juce::Component& windowToWatch)
    : window (windowToWatch), blanks (&windowToWatch, [this] { blankArrived(); })
{
    startTimer (watchIntervalMs);
}

RepaintWithoutVBlank::~RepaintWithoutVBlank()
{
    stopTimer();
}

void RepaintWithoutVBlank::blankArrived()
{
    watchesWithoutBlank = 0;
    // Only a takeover needs undoing; otherwise the blank just resets the count.
    if (paintingItself)
    {
        paintingItself = false;
        startTimer (watchIntervalMs);
    }
}

void RepaintWithoutVBlank::timerCallback()
{
    auto* peer = window.getPeer();
    if (paintingItself)
    {
        if (peer != nullptr)
            peer->performAnyPendingRepaintsNow();
        return;
    }

    // Only a window on screen is owed blanks.
    if (peer == nullptr || ! window.isShowing())
    {
        watchesWithoutBlank = 0;
        return;
    }

    if (++watchesWithoutBlank >= watchesBeforeTakingOver)
    {
        paintingItself = true;
        startTimerHz (paintsPerSecond);
    }
}

} // namespace velmora
