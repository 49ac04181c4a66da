#pragma once

#include <cmath>

namespace velmora
{

/** The sample rates the circuit model is built for. A host that offers
    anything else (NaN, zero, a negative rate, a rate of gigahertz, as a
    damaged session or a careless host can) gets a refusal where its format
    allows one, and the processor never builds its filters for it. */
struct SampleRateRange
{
    static constexpr double lowest = 8000.0;
    static constexpr double highest = 768000.0;
    static constexpr double fallback = 48000.0;

    static bool contains (double rate) noexcept { return std::isfinite (rate) && rate >= lowest && rate <= highest; }

    /** The rate itself when supported, the nearest end of the range when it
        is a finite number beyond it, and the fallback for anything else. */
    static double limited (double rate) noexcept
    {
        if (! std::isfinite (rate) || rate <= 0.0)
            return fallback;
        return rate < lowest ? lowest : (rate > highest ? highest : rate);
    }
};

} // namespace velmora
