#include "shell/LatencyAnnouncer.h"

namespace velmora
{

namespace
{
constexpr int checkIntervalMs = 10; // a host hears of a switch to HQ within a few blocks
} // namespace

LatencyAnnouncer::LatencyAnnouncer (juce::AudioProcessor& processorToAnnounceFor) : processor (processorToAnnounceFor)
{
    startTimer (checkIntervalMs);
}

LatencyAnnouncer::~LatencyAnnouncer()
{
    stopTimer();
}

void LatencyAnnouncer::announceNow()
{
    if (const auto samples = latest(); samples != processor.getLatencySamples())
        processor.setLatencySamples (samples);
}

} // namespace velmora
