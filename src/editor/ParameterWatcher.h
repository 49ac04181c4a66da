#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <vector>

namespace velmora
{

/** Tells the editor which parameters changed, on the message thread. A
    change made on the message thread (a control, a preset, randomise) is
    reported right after, through one asynchronous call. A host may set
    values on its audio thread, where posting a message could block or
    allocate: there the watcher only raises a flag, which the editor's tick
    collects (deliverPending). Values are never compared or polled. */
class ParameterWatcher : private juce::AudioProcessorParameter::Listener,
                         private juce::AsyncUpdater
{
public:
    /** Called on the message thread with the indices changed since the last call. */
    std::function<void (const std::vector<int>& changed)> onChange;

    explicit ParameterWatcher (const juce::Array<juce::AudioProcessorParameter*>& parameters);
    ~ParameterWatcher() override;

    /** Reports the changes flagged so far (the editor's tick calls it). */
    void deliverPending();

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}
    void handleAsyncUpdate() override { deliverPending(); }

    juce::Array<juce::AudioProcessorParameter*> watched;
    std::vector<std::atomic<bool>> pending;
};

} // namespace velmora
