// The FMA build (see FmaBuilds): on x86-64 compiled with AVX2 and FMA
// enabled and run only on processors that have them (StereoCircuitKernel::
// process asks); on 64-bit ARM, where the instruction is part of the base
// set, the build that always runs. Nothing else may be compiled here: a
// shared inline function built for AVX2 could be the copy the linker keeps
// for every caller.
#include "dsp/StereoCircuitKernel.h"

#include "dsp/FusedMultiplyAdd.h"
#include "dsp/StereoCircuitLanes.h"

namespace velmora
{

namespace
{
/** The fused multiply-add the tables were solved with, in one instruction. */
struct Fma
{
    [[gnu::always_inline]] static simde__m128 fusedMultiplyAdd (simde__m128 a, simde__m128 b, simde__m128 c) noexcept
    {
        return fusedMultiplyAddInstruction (a, b, c);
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
