#pragma once

#include <cmath>

namespace velmora
{

/** Two-integrator state-variable filter with trapezoidal integration in
    zero-delay-feedback form; the circuit model uses its lowpass output. */
class StateVariableFilter
{
public:
    /** Sets a lowpass at the given cutoff and Q for sample rate x and clears the state. */
    void configureLowpass (double x, double cutoffHz, double qValue, double maxCutoffHz);

    /** One sample; the output is rounded to float like every stage of the chain. */
    float tick (double z) noexcept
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

    void clearState() noexcept { ic1eq = ic2eq = band = low = 0.0; }
    bool hasFiniteState() const noexcept { return std::isfinite (ic1eq) && std::isfinite (ic2eq); }

    int type = 0; // 0 = lowpass
    double sampleRate = 44100.0;
    double ic1eq = 0.0, ic2eq = 0.0;
    double a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double m0 = 0.0, m1 = 0.0, m2 = 1.0;
    double band = 0.0, low = 0.0;
    double cutoff = 1000.0;
    double q = 0.5;
    double gainDb = 0.0;
    double maxCutoff = 0.43 * 44100.0;

private:
    // Adding and removing this float-sized constant flushes values far below it
    // to 0, which keeps the integrator states clear of denormals.
    static constexpr double flushOffset = 0.10000000149011612;

    static double flushTiny (double value) noexcept { return (value + flushOffset) - flushOffset; }
};

} // namespace velmora
