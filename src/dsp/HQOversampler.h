#pragma once

#include <cstddef>
#include <juce_dsp/juce_dsp.h>

namespace velmora
{

/** Four-times oversampling for HQ mode: JUCE's oversampler with two
    polyphase IIR half-band stages (0.05 transition width, -90 dB stopband,
    fractional latency). */
class HQOversampler
{
public:
    static constexpr int factor = 4;

    HQOversampler();

    /** Sizes the buffers for blocks of up to maximumBlockSize host samples. Not real-time. */
    void prepare (int maximumBlockSize);
    void reset() noexcept;

    bool isPrepared() const noexcept { return prepared; }
    float latency() const noexcept { return oversampling.getLatencyInSamples(); }

    /** Upsamples the channels, runs process on the oversampled block, and
        downsamples back into the channels. */
    template <typename Process>
    void run (float* const* channels, int numChannels, int numSamples, Process&& process)
    {
        juce::dsp::AudioBlock<float> block (channels, (std::size_t) numChannels, (std::size_t) numSamples);
        auto up = oversampling.processSamplesUp (block);
        process (up);
        oversampling.processSamplesDown (block);
    }

private:
    juce::dsp::Oversampling<float> oversampling { 2 };
    bool prepared = false;
};

} // namespace velmora
