/*
 * Sets the gate's rate-dependent constants and sends its sample loop to one of two builds of the
 * shared two-lane gate, runGateLanes: a baseline whose envelope step rounds twice, and an FMA
 * build. Mono calls pair the gate with a throwaway copy of itself as the second lane, so only the
 * first lane's state is kept. Stereo calls run both channels' gates side by side.
 */
#include "dsp/NoiseGate.h"

#include "dsp/FmaBuilds.h"
#include "dsp/NoiseGateLanes.h"

#include <algorithm>
#include <cmath>

namespace velmora
{

float NoiseGate::thresholdFor (float c)
{
    // At c = 0, s = 0 and db = -100. At c = 1, s is about 2.449 * 0.408, close to 1, so db = -10.
    // The dB value is then converted to a linear amplitude.
    const float s = std::pow (3.4489799f, c) * 0.4083333f - 0.4083333f;
    const float db = (1.0f - 0.9f * s) * -100.0f;
    return std::pow (10.0f, db / 20.0f);
}

void NoiseGate::configureGate (double hostRate)
{
    sampleRate = hostRate;
    // 3 ms of samples: 144 at 48 kHz.
    holdSamples = (float) (holdMs * sampleRate * 0.001);
    crestCoef = (float) std::exp (-1.0 / (crestWindowMs * sampleRate * 0.001));
    // The threshold goes back to -90 dB here, unlike the envelope, gain and counters.
    threshold = initialThreshold;
    openCoef = coefficientFor (openMs);
}

float NoiseGate::coefficientFor (float milliseconds) const noexcept
{
    return (float) std::exp (-1.0 / ((double) milliseconds * sampleRate * 0.001));
}

float NoiseGate::process (float key, float sample) noexcept
{
    // A one-sample block, so the scalar call shares the lane gate's arithmetic.
    process (&key, &sample, 1);
    return sample;
}

namespace
{
struct Baseline
{
    [[gnu::always_inline]] static simde__m128 envelope (simde__m128 above, simde__m128 riseRest, simde__m128 held) noexcept
    {
        return envelopeRoundedTwice (above, riseRest, held);
    }
};
} // namespace

#if ! STOMPKIN_FMA_BUILDS
// Without the FMA build nothing reaches this; it is here so callers link everywhere.
void NoiseGate::runLanesFma (const LaneWork& work) noexcept
{
    runGateLanes<Baseline> (work);
}

float NoiseGate::envelopeStepFma (float above, float riseRest, float held) noexcept
{
    return simde_mm_cvtss_f32 (Baseline::envelope (simde_mm_set1_ps (above), simde_mm_set1_ps (riseRest), simde_mm_set1_ps (held)));
}
#endif

void NoiseGate::runLanes (const LaneWork& work, LaneBuild build) noexcept
{
    // best relies on FmaBuilds::available(), which is fixed when the plug-in loads. fma forces the
    // FMA entry point, which in a build without STOMPKIN_FMA_BUILDS is the baseline loop above.
    if (build == LaneBuild::fma || (build == LaneBuild::best && FmaBuilds::available()))
        runLanesFma (work);
    else
        runGateLanes<Baseline> (work);
}

// A single channel runs in both lanes: the twin does the same arithmetic on
// the same samples and writes the same values.
void NoiseGate::process (const float* keys, float* samples, int n, LaneBuild build) noexcept
{
    NoiseGate twin = *this;
    // Without key filters, keys gate directly. Both outputs point at samples, and both lanes write
    // the same values there.
    runLanes ({ *this, twin, nullptr, nullptr, keys, keys, samples, samples, n }, build);
}

void NoiseGate::process (KeyFilter& keyFilter, const float* dry, float* samples, int n, LaneBuild build) noexcept
{
    NoiseGate twin = *this;
    // The twin lane steps its own copy of the key filter, so keyFilter advances only once per
    // sample.
    KeyFilter twinKey = keyFilter;
    runLanes ({ *this, twin, &keyFilter, &twinKey, dry, dry, samples, samples, n }, build);
}

void NoiseGate::processPair (NoiseGate* gates, KeyFilter* keyFilters,
                             const float* const* dry, float* const* samples, int n, LaneBuild build) noexcept
{
    // gates and keyFilters need two elements each, and dry and samples need two channel pointers
    // each.
    runLanes ({ gates[0], gates[1], &keyFilters[0], &keyFilters[1], dry[0], dry[1], samples[0], samples[1], n }, build);
}

} // namespace velmora
