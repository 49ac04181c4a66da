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
    process (&key, &sample, 1);
    return sample;
}

void NoiseGate::process (const float* keys, float* samples, int n) noexcept
{
    const double rate = sampleRate;
    const float crestC = crestCoef, open = openCoef, limit = threshold, hold = holdSamples;
    float peak = peakSquare, mean = meanSquare, env = envelope, g = gain, close = closeCoef;
    int closing = closeCount, opening = openCount;

    for (int i = 0; i < n; ++i)
    {
        const float key = keys[i];

        // Crest factor of the key (after Giannoulis, Massberg and Reiss).
        const float square = key * key;
        peak = std::max (crestC * peak + (1.0f - crestC) * square, square);
        mean = (float) ((double) (crestC * mean + (1.0f - crestC) * square) + 1e-13);
        const auto crest = (float) ((double) (peak / mean) + 1e-13);

        close = (float) std::exp (-1.0 / ((double) std::max (3.0f, 80.0f / crest) * rate * 0.001));

        const double rise = (double) std::max (std::abs (key) - env, 0.0f) * (double) (1.0f - close);
        env = (float) (rise + (double) (open * env));

        const float target = env < limit ? 0.0f : 1.0f;

        if (g > target)
        {
            opening = 0;
            if (++closing >= hold)
                g = close * g + (1.0f - close) * target;
        }
        else
        {
            closing = 0;
            if (++opening >= hold)
                g = open * g + (1.0f - open) * target;
        }

        samples[i] *= g;
    }

    peakSquare = peak; meanSquare = mean; envelope = env; gain = g; closeCoef = close;
    closeCount = closing; openCount = opening;
}

} // namespace velmora
