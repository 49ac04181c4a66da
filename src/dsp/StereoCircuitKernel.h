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
    /** Every build's entry: the two models, their samples in place, the block's inputs. */
    using Entry = void (CircuitChannelModel& left,
                        CircuitChannelModel& right,
                        float* leftSamples,
                        float* rightSamples,
                        int numSamples,
                        const CircuitInputs& inputs) noexcept;

    /** The build FmaBuilds::available() picks. */
    static Entry process;

    static Entry processSse2;

    /** Only where FmaBuilds::available(); builds without it (not x86-64, or
        not GCC or Clang) run the SSE2 kernel here. */
    static Entry processFma;
};

} // namespace velmora
