#pragma once

#include "dsp/SampleRateRange.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace velmora
{

/** The sample rate an input file declares, checked against the rates the
    plug-in is built for before any reader or plug-in sees it. The message
    gives the rate as the file has it: a 32-bit rate of 4 GHz is 4 GHz, not
    the negative number a signed reading makes of it. */
struct InputRate
{
    /** Empty when the plug-in supports the rate, else a one-line reason. */
    static juce::String problem (double rate)
    {
        if (SampleRateRange::contains (rate))
            return {};

        const auto range = juce::String (SampleRateRange::lowest, 0) + " to " + juce::String (SampleRateRange::highest, 0) + " Hz";
        if (! std::isfinite (rate))
            return "the input's sample rate is not a number; the plug-in supports " + range;

        const bool whole = rate == std::floor (rate) && std::abs (rate) < 1.0e15;
        const auto text = whole ? juce::String ((juce::int64) rate) : juce::String (rate, 3);
        return "the input's sample rate " + text + " Hz is not supported; the plug-in supports " + range;
    }
};

} // namespace velmora
