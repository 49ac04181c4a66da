/*
 * Builds both half-band stages from one design and sizes per-channel buffers holding four samples
 * for each host sample. It hands the up and down passes to HalfBandStage, which runs both stages
 * in a single call. prepare() must run before run(). The reported latency comes from JUCE's own
 * oversampler, built with the same stages.
 */
#include "dsp/HQOversampler.h"

#include <juce_dsp/juce_dsp.h>

namespace velmora
{

namespace
{
constexpr float transitionWidth = 0.05f;
constexpr float stopbandDb = -90.0f;

/** The latency JUCE's oversampler reports for the same two stages. */
float designedLatency()
{
    using Filter = juce::dsp::Oversampling<float>;
    // Built only to ask for its latency: two channels, with the same two stage designs that first
    // and second use.
    Filter reference (2);
    for (int stage = 0; stage < 2; ++stage)
        reference.addOversamplingStage (Filter::filterHalfBandPolyphaseIIR, transitionWidth, stopbandDb, transitionWidth, stopbandDb);
    return reference.getLatencyInSamples();
}
} // namespace

HQOversampler::HQOversampler()
    : first (transitionWidth, stopbandDb, transitionWidth, stopbandDb),
      second (transitionWidth, stopbandDb, transitionWidth, stopbandDb),
      latencySamples (designedLatency())
{
}

void HQOversampler::prepare (int newMaximumBlockSize)
{
    // At least 1, which also makes isPrepared() true after any call.
    maximumBlockSize = newMaximumBlockSize > 1 ? newMaximumBlockSize : 1;
    for (int c = 0; c < maxChannels; ++c)
    {
        quadRateStorage[(std::size_t) c].assign ((std::size_t) (4 * maximumBlockSize), 0.0f);
        quadRate[(std::size_t) c] = quadRateStorage[(std::size_t) c].data();
    }
    spareChannel.assign ((std::size_t) maximumBlockSize, 0.0f);
    reset();
}

void HQOversampler::reset() noexcept
{
    first.reset();
    second.reset();
}

void HQOversampler::upsample (const float* const* channels, int numChannels, int numSamples) noexcept
{
    HalfBandStage::upTwice (first, second, channels, quadRate.data(), numChannels, numSamples);
}

void HQOversampler::downsample (float* const* channels, int numChannels, int numSamples) noexcept
{
    // With one channel, the second lane's output lands in spareChannel, so channels[1] is never
    // read or written.
    std::array<float*, maxChannels> out { channels[0], numChannels > 1 ? channels[1] : spareChannel.data() };
    HalfBandStage::downTwice (first, second, quadRate.data(), out.data(), numChannels, numSamples);
}

} // namespace velmora
