#include "dsp/StateVariableFilter.h"

#include <algorithm>
#include <cmath>

namespace velmora
{

namespace
{
constexpr double pi = 3.141592653589793;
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

    clearState();
}

} // namespace velmora
