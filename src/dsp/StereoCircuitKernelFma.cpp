// Built with AVX2 and FMA enabled, and run only on processors that have them
// (StereoCircuitKernel::process asks). Nothing else may be compiled here: a
// shared inline function built for AVX2 could be the copy the linker keeps
// for every caller.
#include "dsp/StereoCircuitKernel.h"

#include "dsp/StereoCircuitLanes.h"

namespace velmora
{

namespace
{
/** The fused multiply-add the tables were solved with, in one instruction. */
struct Fma
{
    [[gnu::always_inline]] static __m128 fusedMultiplyAdd (__m128 a, __m128 b, __m128 c) noexcept
    {
        return _mm_fmadd_ps (a, b, c);
    }
};
} // namespace

void StereoCircuitKernel::processFma (CircuitChannelModel& left,
                                      CircuitChannelModel& right,
                                      float* leftSamples,
                                      float* rightSamples,
                                      int numSamples,
                                      const CircuitInputs& inputs) noexcept
{
    processStereoCircuit<Fma> (left, right, leftSamples, rightSamples, numSamples, inputs);
}

} // namespace velmora
