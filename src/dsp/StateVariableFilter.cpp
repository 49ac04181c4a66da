#include "dsp/StateVariableFilter.h"

#include <algorithm>
#include <cmath>

namespace velmora
{

namespace
{
constexpr double pi = 3.141592653589793;
// Adding and removing this float-sized constant flushes values far below it to 0,
// which keeps the integrator states clear of denormals.
constexpr double flushOffset = 0.10000000149011612;

inline double flushTiny (double value) noexcept
{
    return (value + flushOffset) - flushOffset;
}
} // namespace

void StateVariableFilter::configureLowpass (double x, double cutoffHz, double qValue, double maxCutoffHz)
{
    type = 0;
    sampleRate = x;
    maxCutoff = 0.43 * x;
    q = qValue;
    gainDb = 0.0;
    cutoff = (double) (float) std::clamp (cutoffHz, 1.0, maxCutoffHz);

    const double g = std::tan (pi * cutoff / x);
    const double k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
    m0 = 0.0;
    m1 = 0.0;
    m2 = 1.0;

    ic1eq = ic2eq = band = low = 0.0;
}

float StateVariableFilter::tick (double z) noexcept
{
    const double hp = z - ic2eq;
    const double rawBand = a1 * ic1eq + a2 * hp;
    const double rawLow = ic2eq + a2 * ic1eq + a3 * hp;

    band = flushTiny (rawBand);
    low = flushTiny (rawLow);
    ic1eq = flushTiny (2.0 * rawBand - ic1eq);
    ic2eq = flushTiny (2.0 * rawLow - ic2eq);

    return (float) (m2 * low + m0 * z + m1 * band);
}

} // namespace velmora
