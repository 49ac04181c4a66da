#include "dsp/StereoCircuitKernel.h"

#include "dsp/CorrectlyRoundedFma.h"
#include "dsp/FmaBuilds.h"
#include "dsp/StereoCircuitLanes.h"

#include <cmath>

namespace velmora
{

namespace
{
/** True when a lane's double lies exactly halfway between two floats. Only
    there can rounding to double first and to float second differ from a
    single rounding of the exact value. */
bool onFloatMidpoint (Pair x) noexcept
{
    const simde__m128i lowBits = simde_mm_and_si128 (simde_mm_castpd_si128 (x), simde_mm_set1_epi64x (0x1fffffff));
    const simde__m128i equal = simde_mm_cmpeq_epi32 (lowBits, simde_mm_set1_epi64x (0x10000000));
    return (simde_mm_movemask_ps (simde_mm_castsi128_ps (equal)) & 0x5) != 0;
}

/** A single-rounding multiply-add lane by lane, for the rare sums that need it. */
[[gnu::noinline]] simde__m128 exactFusedMultiplyAdd (simde__m128 a, simde__m128 b, simde__m128 c) noexcept
{
    alignas (16) float x[4], y[4], z[4];
    simde_mm_store_ps (x, a);
    simde_mm_store_ps (y, b);
    simde_mm_store_ps (z, c);
    return simde_mm_setr_ps (correctlyRoundedFma (x[0], y[0], z[0]), correctlyRoundedFma (x[1], y[1], z[1]), 0.0f, 0.0f);
}

/** The baseline has no fused multiply-add instruction (SSE2 has none), so
    it is built from double arithmetic: the product of two floats is exact in
    double, so the double sum is the exact result rounded once; rounding it to
    float is then the single rounding of a fused multiply-add except exactly
    on a float midpoint, which is redone exactly. */
struct Baseline
{
    [[gnu::always_inline]] static simde__m128 fusedMultiplyAdd (simde__m128 a, simde__m128 b, simde__m128 c) noexcept
    {
        const Pair sum = toDoubles (a) * toDoubles (b) + toDoubles (c);
        if (onFloatMidpoint (sum)) [[unlikely]]
            return exactFusedMultiplyAdd (a, b, c);
        return toFloats (sum);
    }
};
} // namespace

void StereoCircuitKernel::processBaseline (CircuitChannelModel& left,
                                           CircuitChannelModel& right,
                                           float* leftSamples,
                                           float* rightSamples,
                                           int numSamples,
                                           const CircuitInputs& inputs) noexcept
{
    processStereoCircuit<Baseline> (left, right, leftSamples, rightSamples, numSamples, inputs);
}

#if ! STOMPKIN_FMA_BUILDS
// Without the FMA build nothing calls this; it is here so callers link everywhere.
void StereoCircuitKernel::processFma (CircuitChannelModel& left,
                                      CircuitChannelModel& right,
                                      float* leftSamples,
                                      float* rightSamples,
                                      int numSamples,
                                      const CircuitInputs& inputs) noexcept
{
    processBaseline (left, right, leftSamples, rightSamples, numSamples, inputs);
}
#endif

void StereoCircuitKernel::process (CircuitChannelModel& left,
                                   CircuitChannelModel& right,
                                   float* leftSamples,
                                   float* rightSamples,
                                   int numSamples,
                                   const CircuitInputs& inputs) noexcept
{
    if (FmaBuilds::available())
        return processFma (left, right, leftSamples, rightSamples, numSamples, inputs);
    processBaseline (left, right, leftSamples, rightSamples, numSamples, inputs);
}

} // namespace velmora
