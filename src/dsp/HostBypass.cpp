#include "dsp/HostBypass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velmora
{

namespace
{
// The one-pole glide comes to rest short of its target where rounding holds
// it (about 2e-6 below 1 at 48 kHz). Once it stops moving there, or comes
// closer than this, it jumps the rest of the way, so the bypassed output is
// the delayed input sample for sample, and the processed output exactly that.
constexpr float arrival = 1.0e-6f;
} // namespace

void HostBypass::prepare (int maximumDelay)
{
    size = std::max (1, maximumDelay + 1);
    for (auto& line : lines)
        line.assign ((std::size_t) size, 0.0f);
    writeIndex = 0;
}

void HostBypass::configure (double hostRate) noexcept
{
    const float target = fade.target;
    fade.restart (hostRate);
    fade.target = target;
    fade.state = target;

    for (auto& line : lines)
        std::fill (line.begin(), line.end(), 0.0f);
    writeIndex = 0;
}

void HostBypass::remember (const float* const* dry, int numChannels, int numSamples) noexcept
{
    // Only the last size samples matter, and each channel writes the same positions.
    const int skip = std::max (0, numSamples - size);
    int end = writeIndex;
    for (int c = 0; c < numChannels; ++c)
    {
        auto& line = lines[(std::size_t) c];
        int w = (writeIndex + skip) % size;
        for (int n = skip; n < numSamples; ++n)
        {
            line[(std::size_t) w] = dry[c][n];
            w = w + 1 < size ? w + 1 : 0;
        }
        end = w;
    }
    writeIndex = end;
}

void HostBypass::process (float* const* channels, const float* const* dry, int numChannels, int numSamples, int delay) noexcept
{
    numChannels = std::min (numChannels, maxChannels);

    // Not bypassed and at rest: the output is the processed signal; only the input is kept.
    if (fade.state == 0.0f && fade.target == 0.0f)
    {
        remember (dry, numChannels, numSamples);
        return;
    }

    delay = std::clamp (delay, 0, size - 1);
    const int start = writeIndex;

    for (int c = 0; c < numChannels; ++c)
    {
        auto& line = lines[(std::size_t) c];
        float state = fade.state;
        int w = start;
        for (int n = 0; n < numSamples; ++n)
        {
            line[(std::size_t) w] = dry[c][n];
            const int r = w >= delay ? w - delay : w - delay + size;
            w = w + 1 < size ? w + 1 : 0;

            const float next = state * fade.coef + fade.target * fade.oneMinusCoef;
            state = next == state || std::abs (next - fade.target) < arrival ? fade.target : next;

            channels[c][n] = line[(std::size_t) r] * state + channels[c][n] * (1.0f - state);
        }
        writeIndex = w;
        if (c == numChannels - 1)
            fade.state = state;
    }
}

} // namespace velmora
