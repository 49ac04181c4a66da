// The same processing figures as ProcessorBenchmarks, measured through the
// built VST3 bundle loaded with JUCE's hosting, as a DAW runs it: this adds the
// wrapper's own work per block (parameter queues, bus mapping, buffer setup).
#include "host/PluginLoader.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <filesystem>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 128;

/** A private data folder whose settings switch the newsfeed off, so the
    hosted instances never ask the news service. */
void usePrivateDataFolder()
{
    auto pattern = (std::filesystem::temp_directory_path() / "stompkin-hostbench-XXXXXX").string();
    if (mkdtemp (pattern.data()) == nullptr)
        std::abort();
    const std::filesystem::path home (pattern);
    setenv ("HOME", home.c_str(), 1);
    setenv ("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
    const juce::File settings (juce::String ((home / ".local" / "share" / "Velmora" / "Settings").string()));
    settings.createDirectory();
    settings.getChildFile ("Stompkin.vls").replaceWithText (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<VELPLG_1261908785_Plugin_Settings pluginName=\"Stompkin\" settingsVersion=\"3\" newsfeedDisabled=\"1\"/>\n");
}

void setParameter (juce::AudioPluginInstance& plugin, const juce::String& name, float value)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (100) == name)
            p->setValueNotifyingHost (value);
}

void BM_HostedProcess (benchmark::State& state, bool hq, bool gate)
{
    // STOMPKIN_BENCH_VST3 measures another bundle, for before/after comparisons.
    const auto* other = std::getenv ("STOMPKIN_BENCH_VST3");
    const juce::String bundle = other != nullptr ? juce::String (other) : juce::String (STOMPKIN_VST3_BUNDLE);
    velmora::PluginLoader loader;
    juce::String error;
    auto plugin = loader.load (velmora::PluginLoader::Format::vst3, bundle, sampleRate, blockSize, error);
    if (plugin == nullptr)
    {
        state.SkipWithError (error.toRawUTF8());
        return;
    }
    plugin->prepareToPlay (sampleRate, blockSize);
    setParameter (*plugin, "Sustain", 0.8f);
    setParameter (*plugin, "Noise Gate", gate ? 0.3f : 0.0f);
    setParameter (*plugin, "HQ", hq ? 1.0f : 0.0f);

    juce::AudioBuffer<float> input (2, blockSize), buffer (2, blockSize);
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < blockSize; ++n)
            input.setSample (c, n, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 196.0 * n / sampleRate));
    juce::MidiBuffer midi;
    for (int warmUp = 0; warmUp < 4; ++warmUp)
    {
        buffer.makeCopyOf (input, true);
        plugin->processBlock (buffer, midi);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        plugin->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}

BENCHMARK_CAPTURE (BM_HostedProcess, normal, false, false)->MinTime (1.0);
BENCHMARK_CAPTURE (BM_HostedProcess, hq, true, false)->MinTime (1.0);
BENCHMARK_CAPTURE (BM_HostedProcess, normalWithGate, false, true)->MinTime (1.0);
} // namespace

int main (int argc, char** argv)
{
    usePrivateDataFolder();
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
