#pragma once

#include "dsp/CorrectlyRoundedFma.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace velmora
{

/** A diode clipper (an RC lowpass whose capacitor is shunted by an
    antiparallel diode pair) solved with Newton-Raphson once per preparation
    and read at run time by linear interpolation. */
class DiodeClipperTable
{
public:
    static constexpr double Is = 5.4e-09;
    static constexpr double n = 1.951;
    static constexpr double Vt = 0.0278;
    static constexpr double R = 9300.0;
    static constexpr double vMin = -5.0;
    static constexpr double vMax = 5.0;
    static constexpr int maxIterations = 100;

    /** Number of table points: the grid from vMin to vMax in 0.01 V steps. */
    static int pointCount();

    DiodeClipperTable();

    /** Solves the table for processing rate x. The RC state carries on from
        the previous build, so the table is the response to a slow ramp that
        started where the last ramp ended. Allocates nothing once constructed. */
    void buildDiodeTable (double x);

    /** Linear interpolation between the two nearest points; inputs beyond
        the range read the end points. Two fused multiply-adds, as solved. */
    float lookup (float p) const noexcept
    {
        const auto count = (int) values.size();
        constexpr auto lo = (float) vMin;
        constexpr auto hi = (float) vMax;

        const float clamped = std::clamp (p, lo, hi);
        const float pos = (clamped - lo) * ((float) (count - 1) / (hi - lo));
        const int i0 = std::clamp ((int) pos, 0, count - 1);
        const int i1 = std::min (i0 + 1, count - 1);
        const float frac = pos - (float) i0;

        const float v0 = values[(std::size_t) i0];
        return correctlyRoundedFma (frac, values[(std::size_t) i1], correctlyRoundedFma (-frac, v0, v0));
    }

    double g = 0.0;
    double G = 0.0;
    double state = 0.0;
    int iteration = 0;
    std::vector<float> values;

    /** values with the last point once more, so that a point and the one
        lookup() interpolates toward (the last point itself at the end) can
        be read together. */
    std::vector<float> pairs;
};

} // namespace velmora
