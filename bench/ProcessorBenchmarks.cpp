// Processing cost at 48 kHz, stereo, 128-sample blocks: normal and HQ mode, the
// block in which HQ switches, a silent block once the instance has settled
// (asleep, and with sleep switched off), and the heap an instance holds once prepared.
#include "dsp/FmaBuilds.h"
#include "newsfeed/NewsfeedService.h"
#include "shell/StompkinAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long long> heapBytes { 0 };

void* countedAllocation (std::size_t size)
{
    heapBytes.fetch_add ((long long) size, std::memory_order_relaxed);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return countedAllocation (size); }
void* operator new[] (std::size_t size) { return countedAllocation (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 128;

void setParameter (StompkinAudioProcessor& p, int index, float value)
{
    p.parameter (index).setValueNotifyingHost (value);
}

struct Rig
{
    explicit Rig (bool hq, bool gate = false)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        setParameter (processor, velmora::ParameterTable::dist, 0.8f);
        setParameter (processor, velmora::ParameterTable::comp, gate ? 0.3f : 0.0f);
        setParameter (processor, velmora::ParameterTable::hq, hq ? 1.0f : 0.0f);
        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < blockSize; ++n)
                input.setSample (c, n, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 196.0 * n / sampleRate));
        run(); // the HQ switch happens in the first block
    }

    void run()
    {
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
    }

    StompkinAudioProcessor processor;
    juce::AudioBuffer<float> input { 2, blockSize };
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
};

void reportAudio (benchmark::State& state)
{
    // items = stereo samples; the script turns these into ns per sample and realtime factor.
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void BM_Process (benchmark::State& state, bool hq, bool gate)
{
    Rig rig (hq, gate);
    for (auto _ : state)
    {
        rig.run();
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0));
    }
    reportAudio (state);
}

void BM_ProcessSilent (benchmark::State& state, bool hq, bool sleepAllowed)
{
    // After the note the instance hears silence until it sleeps (or, with
    // sleep switched off, for as long); the timed blocks are all silent.
    Rig rig (hq);
    rig.processor.audioPath().sleepAllowed = sleepAllowed;
    for (int block = 0; block < 375; ++block) // one second of the note
        rig.run();
    rig.input.clear();
    for (int block = 0; block < 30 * 375 && ! rig.processor.audioPath().isAsleep(); ++block)
        rig.run();
    if (sleepAllowed && ! rig.processor.audioPath().isAsleep())
        state.SkipWithError ("did not fall asleep within 30 s of silence");

    for (auto _ : state)
    {
        rig.run();
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0));
    }
    reportAudio (state);
}

void BM_ProcessToggleBlock (benchmark::State& state)
{
    // Every block flips HQ, so every timed block is a switching block, half in each direction.
    Rig rig (false);
    bool hq = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        hq = ! hq;
        setParameter (rig.processor, velmora::ParameterTable::hq, hq ? 1.0f : 0.0f);
        state.ResumeTiming();
        rig.run();
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0));
    }
    reportAudio (state);
}

void BM_InstanceMemory (benchmark::State& state)
{
    long long bytes = 0;
    for (auto _ : state)
    {
        const auto before = heapBytes.load();
        {
            auto processor = std::make_unique<StompkinAudioProcessor>();
            processor->prepareToPlay (sampleRate, blockSize);
            bytes = heapBytes.load() - before;
            benchmark::DoNotOptimize (processor.get());
        }
    }
    state.counters["heap_bytes"] = (double) bytes;
}

BENCHMARK_CAPTURE (BM_Process, normal, false, false)->MinTime (1.0);
BENCHMARK_CAPTURE (BM_Process, hq, true, false)->MinTime (1.0);
BENCHMARK_CAPTURE (BM_Process, normalWithGate, false, true)->MinTime (1.0);
BENCHMARK (BM_ProcessToggleBlock)->MinTime (1.0);
BENCHMARK_CAPTURE (BM_ProcessSilent, normalAsleep, false, true)->MinTime (1.0);
BENCHMARK_CAPTURE (BM_ProcessSilent, hqAsleep, true, true)->MinTime (1.0);
BENCHMARK_CAPTURE (BM_ProcessSilent, normalNoSleep, false, false)->MinTime (1.0);
BENCHMARK_CAPTURE (BM_ProcessSilent, hqNoSleep, true, false)->MinTime (1.0);
BENCHMARK (BM_InstanceMemory)->Iterations (3);
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    // Measured processors never fetch the news.
    velmora::NewsfeedService::setAllowedInThisProcess (false);
    benchmark::Initialize (&argc, argv);
    // Which builds of the circuit kernel and the gate this processor runs.
    benchmark::AddCustomContext ("dsp_builds", velmora::FmaBuilds::chosenName());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
