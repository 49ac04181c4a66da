#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace velmora
{

/** Tells the host about a new latency from the message thread. Switching HQ
    changes the latency inside a block; announcing it there would take the
    processor's listener lock and post a message on the audio thread. The
    audio thread only notes the value; a timer on the message thread hands
    it to the host. Formats that read the latency in the audio callback
    (LV2's latency port) take `latest()` directly. */
class LatencyAnnouncer : private juce::Timer
{
public:
    explicit LatencyAnnouncer (juce::AudioProcessor& processorToAnnounceFor);
    ~LatencyAnnouncer() override;

    /** Any thread, lock-free: the latency the processing has now. */
    void note (int samples) noexcept { latestSamples.store (samples, std::memory_order_relaxed); }
    int latest() const noexcept { return latestSamples.load (std::memory_order_relaxed); }

    /** Message thread (or a host thread that is not processing): announces a noted change now. */
    void announceNow();

private:
    void timerCallback() override { announceNow(); }

    juce::AudioProcessor& processor;
    std::atomic<int> latestSamples { 0 };
};

} // namespace velmora
