#include "dsp/NoiseGate.h"

#include <algorithm>
#include <cmath>

namespace velmora
{

float NoiseGate::thresholdFor (float c)
{
    const float s = std::pow (3.4489799f, c) * 0.4083333f - 0.4083333f;
    const float db = (1.0f - 0.9f * s) * -100.0f;
    return std::pow (10.0f, db / 20.0f);
}

void NoiseGate::configureGate (double hostRate)
{
    sampleRate = hostRate;
    holdSamples = (float) (holdMs * sampleRate * 0.001);
    crestCoef = (float) std::exp (-1.0 / (crestWindowMs * sampleRate * 0.001));
    threshold = initialThreshold;
    openCoef = coefficientFor (openMs);
}

float NoiseGate::coefficientFor (float milliseconds) const noexcept
{
    return (float) std::exp (-1.0 / ((double) milliseconds * sampleRate * 0.001));
}

float NoiseGate::process (float key, float sample) noexcept
{
    // Crest factor of the key (after Giannoulis, Massberg and Reiss).
    const float square = key * key;
    peakSquare = std::max (crestCoef * peakSquare + (1.0f - crestCoef) * square, square);
    meanSquare = (float) ((double) (crestCoef * meanSquare + (1.0f - crestCoef) * square) + 1e-13);
    const auto crest = (float) ((double) (peakSquare / meanSquare) + 1e-13);

    closeCoef = coefficientFor (std::max (3.0f, 80.0f / crest));

    const double rise = (double) std::max (std::abs (key) - envelope, 0.0f) * (double) (1.0f - closeCoef);
    envelope = (float) (rise + (double) (openCoef * envelope));

    const float target = envelope < threshold ? 0.0f : 1.0f;

    if (gain > target)
    {
        openCount = 0;
        if (++closeCount >= holdSamples)
            gain = closeCoef * gain + (1.0f - closeCoef) * target;
    }
    else
    {
        closeCount = 0;
        if (++openCount >= holdSamples)
            gain = openCoef * gain + (1.0f - openCoef) * target;
    }

    return sample * gain;
}

} // namespace velmora
