#pragma once

#include "dsp/CircuitChannelModel.h"

namespace velmora
{

/** Runs the left and right circuit models side by side, one channel per
    lane of an SSE2 register (two doubles, or two floats where the circuit
    rounds to single precision). Every lane performs the same IEEE operations
    in the same order as CircuitChannelModel's scalar tick, so the output is
    bit for bit the same. While all three pots sit still, the knob-dependent
    network terms are formed once per block instead of once per sample.

    Two builds of the kernel give the same samples: SSE2, the x86-64
    baseline, forms the clipper tables' single-precision fused multiply-add
    from double arithmetic; the FMA build, for processors with AVX2 and FMA,
    does it in one instruction. process() picks the FMA build where the
    processor has it. */
class StereoCircuitKernel
{
public:
    static void process (CircuitChannelModel& left,
                         CircuitChannelModel& right,
                         float* leftSamples,
                         float* rightSamples,
                         int numSamples,
                         const CircuitInputs& inputs) noexcept;

    static void processSse2 (CircuitChannelModel& left,
                             CircuitChannelModel& right,
                             float* leftSamples,
                             float* rightSamples,
                             int numSamples,
                             const CircuitInputs& inputs) noexcept;

    /** Only where fmaAvailable(); builds without it (not x86-64, or not GCC
        or Clang) run the SSE2 kernel here. */
    static void processFma (CircuitChannelModel& left,
                            CircuitChannelModel& right,
                            float* leftSamples,
                            float* rightSamples,
                            int numSamples,
                            const CircuitInputs& inputs) noexcept;

    /** True when this build has the FMA kernel and the processor runs it. */
    static bool fmaAvailable() noexcept;
};

} // namespace velmora
