#pragma once

#include "host/PluginLoader.h"

#include <gtest/gtest.h>
#include "BuiltBundles.h"

/** Helpers shared by the tests that drive a built bundle through JUCE's hosting. */
namespace hosted
{
using Format = velmora::PluginLoader::Format;

inline const char* nameOf (Format format) { return format == Format::vst3 ? "VST3" : "LV2"; }

/** Loads the built bundle of the given format; null (with a test failure) when it does not load. */
inline std::unique_ptr<juce::AudioPluginInstance> load (velmora::PluginLoader& loader, Format format,
                                                        double rate = 48000.0, int blockSize = 512)
{
    const auto location = format == Format::vst3 ? vst3Bundle() : lv2Bundle();
    juce::String error;
    auto instance = loader.load (format, location, rate, blockSize, error);
    EXPECT_NE (instance, nullptr) << nameOf (format) << ": " << error;
    return instance;
}

/** What a host's message thread does between audio blocks: deliver the
    values and notices the plug-in and the host sent each other. */
inline void turnMessageLoop (int milliseconds = 1)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

inline juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (100) == name)
            return p;
    return nullptr;
}

/** A deterministic guitar-like test signal: decaying partials plus a little noise. */
inline juce::AudioBuffer<float> testSignal (int channels, int samples, double rate)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    juce::Random random (1234);
    for (int c = 0; c < channels; ++c)
        for (int n = 0; n < samples; ++n)
        {
            const auto t = n / rate;
            const auto env = std::exp (-3.0 * t);
            buffer.setSample (c, n, (float) (0.4 * env * std::sin (2.0 * juce::MathConstants<double>::pi * 196.0 * t)
                                             + 0.2 * env * std::sin (2.0 * juce::MathConstants<double>::pi * 587.0 * t + c)
                                             + 0.01 * (random.nextFloat() - 0.5f)));
        }
    return buffer;
}

/** Runs the whole buffer through the plug-in in blocks of blockSize. */
inline void processInBlocks (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        plugin.processBlock (block, midi);
    }
}
} // namespace hosted
