#pragma once

#include "dsp/CircuitChannelModel.h"

namespace velmora
{

/** Runs the left and right circuit models side by side, one channel per
    lane of an SSE2 register (two doubles, or two floats where the circuit
    rounds to single precision). Every lane performs the same IEEE operations
    in the same order as CircuitChannelModel's scalar tick, so the output is
    bit for bit the same; SSE2 is the x86-64 baseline, so no CPU dispatch is
    needed. While all three pots sit still, the knob-dependent network terms
    are formed once per block instead of once per sample. */
class StereoCircuitKernel
{
public:
    static void process (CircuitChannelModel& left,
                         CircuitChannelModel& right,
                         float* leftSamples,
                         float* rightSamples,
                         int numSamples,
                         const CircuitInputs& inputs) noexcept;
};

} // namespace velmora
