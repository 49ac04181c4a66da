/*
 * Solves a diode clipper's output with Newton iteration over pointCount evenly spaced inputs from
 * vMin to vMax. Each input passes through a one-pole stage whose state carries from each point to
 * the next and on into the following build.
 */
#include "dsp/DiodeClipperTable.h"

#include <cstddef>
#include <algorithm>
#include <cmath>

namespace velmora
{

namespace
{
constexpr double singlePrecisionPi = 3.1415927410125732;
constexpr double convergence = 9.999999747378752e-06; // 1e-5 as a float

double clipperCutoff (double x)
{
    return x < 44100.0 ? 0.43 * x : 19000.0;
}
} // namespace

int DiodeClipperTable::pointCount()
{
    return (int) ((std::abs (vMin) + 1.0 + vMax) / 0.01);
}

DiodeClipperTable::DiodeClipperTable()
{
    values.reserve ((std::size_t) pointCount());
    pairs.reserve ((std::size_t) pointCount() + 1);
}

void DiodeClipperTable::buildDiodeTable (double x)
{
    // Prewarped bilinear gain: below 44.1 kHz the cutoff is 0.43 times the rate, otherwise it is
    // 19 kHz.
    g = std::tan (singlePrecisionPi * clipperCutoff (x) / x);
    G = g / (1.0 + g);

    const auto count = pointCount();
    values.clear();
    values.resize ((std::size_t) count);

    const double K = -2.0 * G * R * Is;
    const double Kd = K / n / Vt;
    const auto lo = (float) vMin;
    const auto hi = (float) vMax;

    for (int i = 0; i < count; ++i)
    {
        const float vin = lo + (float) i * (hi - lo) / (float) (count - 1);
        const double e = ((double) vin - state) * G + state;

        double h = 0.0;
        double next = 0.0;

        for (;;)
        {
            next = h - (K * std::sinh (h / n / Vt) + e - h) / (Kd * std::cosh (h / n / Vt) - 1.0);

            if (std::abs (next - h) < convergence)
                break;
            // This caps the Newton steps for one point; the counter is reset after each point.
            if (iteration++ >= maxIterations)
                break;

            h = next;
        }

        iteration = 0;
        // Trapezoidal state update, so each point starts from the state the previous point left.
        state = 2.0 * next - state;
        values[(std::size_t) i] = (float) next;
    }

    pairs.assign (values.begin(), values.end());
    pairs.push_back (values.back());
}

} // namespace velmora
