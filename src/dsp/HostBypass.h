#pragma once

#include "dsp/CrossFade.h"

#include <array>
#include <vector>

namespace velmora
{

/** The host's bypass switch. The plug-in keeps processing while bypassed and
    glides, at the footswitch's speed, between its output and its input
    delayed by the latency it reports: the bypassed signal stays where the
    host's latency compensation expects it, and the switch does not click.
    Once the glide has arrived, the bypassed output is the delayed input
    exactly. */
class HostBypass
{
public:
    static constexpr int maxChannels = 2;

    /** Room for delays of up to maximumDelay samples, cleared. Not real-time. */
    void prepare (int maximumDelay);

    /** Sets the glide for hostRate and clears the delayed input. The switch
        stands where it was set, without a glide: a preparation restarts
        everything the output depends on anyway. */
    void configure (double hostRate) noexcept;

    void setBypassed (bool bypassed) noexcept { fade.target = bypassed ? 1.0f : 0.0f; }

    /** Keeps the last samples of each channel's input (dry, as it came in)
        and blends the processed channels toward them, delayed by delay
        samples (clamped to the prepared room). */
    void process (float* const* channels, const float* const* dry, int numChannels, int numSamples, int delay) noexcept;

private:
    void remember (const float* const* dry, int numChannels, int numSamples) noexcept;

    CrossFade fade;
    std::array<std::vector<float>, maxChannels> lines;
    int size = 1;
    int writeIndex = 0;
};

} // namespace velmora
