#pragma once

#include "dsp/CircuitChannelModel.h"

namespace velmora
{

/** Runs the left and right circuit models side by side, one channel per
    lane of a 128-bit register (two doubles, or two floats where the circuit
    rounds to single precision). Every lane performs the same IEEE operations
    in the same order as CircuitChannelModel's scalar tick, so the output is
    bit for bit the same. While all three pots sit still, the knob-dependent
    network terms are formed once per block instead of once per sample.

    Two builds of the kernel give the same samples: the baseline, for every
    processor, forms the clipper tables' single-precision fused multiply-add
    from double arithmetic; the FMA build does it in one instruction (see
    FmaBuilds). process() picks the FMA build where there is one. */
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

    static Entry processBaseline;

    /** Only where FmaBuilds::available(); elsewhere it runs the baseline kernel. */
    static Entry processFma;
};

} // namespace velmora
