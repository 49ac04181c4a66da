#pragma once

#include "dsp/HalfBandStage.h"

#include <array>
#include <vector>

namespace velmora
{

/** Four-times oversampling for HQ mode: two polyphase IIR half-band stages
    (0.05 transition width, -90 dB stopband, fractional latency), JUCE's
    design and arithmetic run two channels at a time (HalfBandStage). */
class HQOversampler
{
public:
    static constexpr int factor = 4;
    static constexpr int maxChannels = 2;

    HQOversampler();

    /** Sizes the buffers for blocks of up to maximumBlockSize host samples. Not real-time. */
    void prepare (int maximumBlockSize);
    void reset() noexcept;

    bool isPrepared() const noexcept { return maximumBlockSize > 0; }
    float latency() const noexcept { return latencySamples; }

    /** Upsamples the channels (one or two), runs process (upChannels,
        numChannels, numUpSamples) on the oversampled block, and downsamples
        back into the channels. */
    template <typename Process>
    void run (float* const* channels, int numChannels, int numSamples, Process&& process)
    {
        upsample (channels, numChannels, numSamples);
        process (quadRate.data(), numChannels, numSamples * factor);
        downsample (channels, numChannels, numSamples);
    }

private:
    void upsample (const float* const* channels, int numChannels, int numSamples) noexcept;
    void downsample (float* const* channels, int numChannels, int numSamples) noexcept;

    HalfBandStage first, second;
    float latencySamples = 0.0f;
    int maximumBlockSize = 0;
    std::array<std::vector<float>, maxChannels> quadRateStorage;
    std::vector<float> spareChannel; // the second output of a single channel's way down
    std::array<float*, maxChannels> quadRate {};
};

} // namespace velmora
