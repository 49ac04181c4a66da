#pragma once

#include "dsp/KeyFilter.h"

#include <algorithm>

namespace velmora
{

/** Keyed noise gate with a 3 ms hold in both directions and a closing time
    that adapts to the key's crest factor: a steady tone closes slowly, a
    noisy key quickly. Its dynamic state is never reset. */
class NoiseGate
{
public:
    static constexpr float initialThreshold = 3.1622778e-05f; // -90 dB
    static constexpr double holdMs = 3.0;
    static constexpr double crestWindowMs = 200.0;
    static constexpr float openMs = 3.0f;

    /** Threshold in dB for the "COMP" knob c (0..1): -100 dB at 0, -10 dB at 1. */
    static float thresholdFor (float c);

    /** Rate-dependent constants only; envelope, gain and counters carry on. */
    void configureGate (double hostRate);

    float process (float key, float sample) noexcept;

    /** Which build of the lane gate runs. Both give the same samples: the
        baseline for every processor, and a quicker one with a fused
        multiply-add instruction, which best picks where
        FmaBuilds::available() says there is one. */
    enum class LaneBuild { best, baseline, fma };

    /** One lane of the FMA build's envelope step, for tests: it must round
        as the scalar gate's (float) ((double) above * riseRest + held). */
    static float envelopeStepFma (float above, float riseRest, float held) noexcept;

    /** process() for n samples in place, keyed by keys[i]. */
    void process (const float* keys, float* samples, int n, LaneBuild build = LaneBuild::best) noexcept;

    /** Keys the run with keyFilter from dry, then gates samples in place. */
    void process (KeyFilter& keyFilter, const float* dry, float* samples, int n, LaneBuild build = LaneBuild::best) noexcept;

    /** The same for a stereo pair: gates[c] keyed by keyFilters[c] from
        dry[c] gates samples[c]. The two channels run in the two lanes of
        128-bit registers, so their recursions overlap; each lane does the scalar
        arithmetic of process() in the same order, so the result is bit for
        bit that of gating each channel on its own. */
    static void processPair (NoiseGate* gates, KeyFilter* keyFilters,
                             const float* const* dry, float* const* samples, int n,
                             LaneBuild build = LaneBuild::best) noexcept;

    /** Two channels' gate work: a and b gate outA and outB, keyed by keyA's
        and keyB's output for inA and inB, or without key filters by inA and
        inB themselves. */
    struct LaneWork
    {
        NoiseGate& a;
        NoiseGate& b;
        KeyFilter* keyA;
        KeyFilter* keyB;
        const float* inA;
        const float* inB;
        float* outA;
        float* outB;
        int n;
    };

    /** True when a silent key leaves everything that decides the gain where
        it is: the hold is over, the gate is shut or its crest detector has
        slowed closing to a standstill (the closing coefficient rounds to 1),
        and the crest detector itself has come to rest, since it sets how fast
        the gate opens on the next note. The mean mirrors the arithmetic of
        process(); the peak only has to sink below the square of a -200 dBFS
        key, under which the first key of a note replaces it. */
    bool isAtRest() const noexcept
    {
        const bool holdOver = (float) std::max (closeCount, openCount) >= holdSamples;
        const bool gainHeld = gain == 0.0f || closeCoef == 1.0f;
        const bool peakHeld = peakSquare <= 1.0e-20f;
        const bool meanHeld = (float) ((double) (crestCoef * meanSquare) + 1e-13) == meanSquare;
        return holdOver && gainHeld && peakHeld && meanHeld;
    }

    double sampleRate = 44100.0;
    float threshold = initialThreshold;
    float holdSamples = 0.0f;
    int closeCount = 0;
    int openCount = 0;
    float envelope = 0.0f;
    float gain = 0.0f;
    float crestCoef = 0.0f;
    float peakSquare = 0.0f;
    float meanSquare = 1.0f;
    float closeCoef = 0.0f;
    float openCoef = 0.0f;

private:
    float coefficientFor (float milliseconds) const noexcept;
    static void runLanes (const LaneWork& work, LaneBuild build) noexcept;
    static void runLanesFma (const LaneWork& work) noexcept;
};

} // namespace velmora
