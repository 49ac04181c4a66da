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

    /** Renders the input; progress receives 0..1. Returns the aligned output. */
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, const std::function<void (double)>& progress);

    int latencySamples() const { return latency; }

private:
    bool applyPreset (juce::String& error);
    bool applySettings (juce::String& error);
    juce::AudioProcessorParameter* parameterForId (const juce::String& id) const;
    void processBlock (juce::AudioBuffer<float>& block);

    const RenderOptions& options;
    PluginLoader loader;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    int latency = 0;
    int runChannels = 2;
};

} // namespace velmora
