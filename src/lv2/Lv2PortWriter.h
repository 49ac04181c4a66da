#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <functional>

namespace velmora
{

/** Tells the LV2 host about values the plug-in changed itself: its editor's
    knobs and footswitch, its preset menu, randomize, a state it restored.
    The host owns the parameter ports, so these go out through the editor's
    port-write function, and the host shows and saves them and sets the
    ports to them.

    It hears every change made through the notifying setter, on whatever
    thread made it, and writes the latest value of each changed parameter
    when the editor's thread calls writePending(). Values the host set on a
    port reach the parameters without notification, so they are not echoed. */
class Lv2PortWriter : private juce::AudioProcessorListener
{
public:
    /** (port index, value in the port's units) */
    using Write = std::function<void (uint32_t, float)>;

    explicit Lv2PortWriter (juce::AudioProcessor& processor);
    ~Lv2PortWriter() override;

    /** On the editor's thread: writes every parameter changed since the last call. */
    void writePending (const Write& write);

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
    std::atomic<uint32_t> pending { 0 }; // one bit per parameter index
};

} // namespace velmora
