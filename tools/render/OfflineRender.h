#pragma once

#include "host/PluginLoader.h"
#include "render/RenderOptions.h"

#include <functional>
#include <optional>

namespace velmora
{

/** Runs audio through the built plug-in as a host would, and lines the
    result up with the input by removing the latency the plug-in reports. */
class OfflineRender
{
public:
    explicit OfflineRender (const RenderOptions& renderOptions);

    /** Loads the plug-in for this rate and channel count and applies the
        preset and --set values. */
    bool load (double sampleRate, int numChannels, juce::String& error);

    /** Fills the first n samples of a block with the next input frames; false stops the render. */
    using Source = std::function<bool (juce::AudioBuffer<float>& block, int n)>;
    /** Takes the next block of output lined up with the input; false stops the render. */
    using Sink = std::function<bool (const juce::AudioBuffer<float>& block)>;

    /** Streams `length` frames from the source through the plug-in, one host
        block at a time, into the sink; progress receives 0..1. */
    bool render (juce::int64 length, const Source& input, const Sink& output, const std::function<void (double)>& progress);

    int latencySamples() const { return latency; }

    /** Why render() stopped when neither the input nor the output failed. */
    const juce::String& failureReason() const { return failure; }

    /** What was read around while applying the preset. */
    const juce::StringArray& warnings() const { return presetWarnings; }

private:
    bool applyPreset (juce::String& error);
    bool applySettings (juce::String& error);
    juce::AudioProcessorParameter* parameterForId (const juce::String& id) const;
    void processBlock (juce::AudioBuffer<float>& block);

    const RenderOptions& options;
    PluginLoader loader;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    int latency = 0;
    juce::String failure;
    int fileChannels = 2;
    int runChannels = 2;
    juce::StringArray presetWarnings;
};

} // namespace velmora
