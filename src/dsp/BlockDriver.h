#pragma once

#include "dsp/CircuitChannelModel.h"
#include "dsp/ClipperTableSequence.h"
#include "dsp/CrossFade.h"
#include "dsp/DriverParameters.h"
#include "dsp/DryDelayLine.h"
#include "dsp/HQOversampler.h"
#include "dsp/HostBypass.h"
#include "dsp/KeyFilter.h"
#include "dsp/NoiseGate.h"
#include "dsp/SleepState.h"

#include <array>
#include <vector>

namespace velmora
{

/** The audio path of one plug-in instance: per-block parameter update, the
    wet pass (oversampled in HQ mode), the latency-aligned dry blend with the
    Mix and Power fades, and the keyed noise gate. Everything that allocates
    or solves tables happens in the preparation calls; process() and the HQ
    switch inside updateParameters() are real-time safe. */
class BlockDriver
{
public:
    static constexpr int maxChannels = 2;

    BlockDriver();

    /** Sizes the block buffers and the oversampler for blocks of up to maximumBlockSize. */
    void prepareBuffers (int maximumBlockSize);

    /** Rebuilds the circuit for hostRate at the current quality (and solves the
        other quality's tables ahead), restarting the model, the dry delay and
        the fades. */
    void prepareCircuit (double hostRate);

    /** Block-start update: switches HQ when its value crossed 0.5 and, when
        parametersChanged, recomputes pot targets, gains, gate and mix target. */
    void updateParameters (const DriverParameters& values, bool parametersChanged) noexcept;

    void reset() noexcept;

    /** Processes numSamples in place. totalIn/totalOut are the processor's
        channel counts; powerTarget is the footswitch's fade target. A silent,
        settled instance sleeps: it writes silence until the input, a
        parameter, the footswitch, a preparation or a reset wakes it. */
    void process (float* const* channels,
                  int numChannels,
                  int totalIn,
                  int totalOut,
                  int numSamples,
                  bool inputIsSilent,
                  float powerTarget) noexcept;

    /** The host's bypass switch for the blocks that follow: the output glides
        to the input delayed by the reported latency, and back. */
    void setHostBypassed (bool bypassed) noexcept { hostBypass.setBypassed (bypassed); }

    /** The latency to report to the host: the rounded oversampler latency in HQ mode, else 0. */
    int reportedLatency() const noexcept;
    float currentLatency() const noexcept { return oversampler.latency(); }

    double processingRate() const noexcept { return hqActive ? hostRate * HQOversampler::factor : hostRate; }

    bool isAsleep() const noexcept { return sleep.isAsleep(); }

    bool hqActive = false;
    double hostRate = 44100.0;
    bool gateEnabled = false;
    CrossFade powerFade, mixFade;
    CircuitInputs circuitInputs;
    std::array<CircuitChannelModel, maxChannels> models;
    std::array<NoiseGate, maxChannels> gates;
    std::array<KeyFilter, maxChannels> keyFilters;
    std::array<DryDelayLine, maxChannels> dryDelay;
    /** Off runs the full model on every block; tests compare both. */
    bool sleepAllowed = true;

private:
    void applyProcessingRate() noexcept;
    void switchQuality (bool on) noexcept;
    void processChunk (float* const* channels, int numChannels, bool stereo, int offset, int numSamples, bool inputIsSilent) noexcept;
    void runModel (float* const* chunk, int numChannels, bool stereo, int numSamples, bool inputSilent) noexcept;
    void wetPass (float* const* channels, int numWetChannels, int numSamples) noexcept;
    /** Returns whether a channel had to be restarted because its state went non-finite. */
    bool runCircuit (float* const* channels, int numWetChannels, int numSamples) noexcept;
    void blend (float* const* channels, int numBlendChannels, int numSamples) noexcept;
    void gate (float* const* channels, int numGateChannels, int numSamples) noexcept;
    void considerSleep (float* const* channels, int numChannels, int numSamples, bool inputSilent, bool fadesHeld) noexcept;

    HQOversampler oversampler;
    CircuitCoefficients hostRateCoefficients, hqCoefficients;
    // All four clipper tables share one build history, so they hold the same values.
    ClipperTableSequence clipperTables;
    SleepState sleep;
    HostBypass hostBypass;
    std::array<std::vector<float>, maxChannels> dryBuffer;
    int maximumBlockSize = 0;
    bool circuitPrepared = false;
};

} // namespace velmora
