#pragma once

#include <cmath>

namespace velmora
{

/** One-pole glide of a blend amount toward its target, restarted from the
    dry signal at every preparation. */
struct CrossFade
{
    /** About 1.6 ms time constant at the host rate; the state restarts at 0 (dry). */
    void restart (double hostRate) noexcept
    {
        coef = std::exp (-6.2831855f / ((float) hostRate * 0.010000001f));
        oneMinusCoef = 1.0f - coef;
        state = 0.0f;
    }

    float coef = 0.0f;
    float oneMinusCoef = 1.0f;
    float state = 0.0f;
    float target = 0.0f;
};

} // namespace velmora
