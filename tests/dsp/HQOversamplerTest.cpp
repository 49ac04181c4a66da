// The HQ oversampler runs JUCE's polyphase IIR half-band filters two
// channels at a time; its samples, its state between blocks and its latency
// must be exactly those of juce::dsp::Oversampling set up the same way, so
// HQ mode sounds as it always did.
#include "dsp/HQOversampler.h"

#include <juce_dsp/juce_dsp.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using velmora::HQOversampler;

namespace
{
/** juce::dsp::Oversampling as HQ mode used it: two channels, a plain copy
    stage, then two polyphase IIR half-band stages. */
struct JuceOversampler
{
    explicit JuceOversampler (int maximumBlockSize)
    {
        using Filter = juce::dsp::Oversampling<float>;
        for (int stage = 0; stage < 2; ++stage)
            oversampling.addOversamplingStage (Filter::filterHalfBandPolyphaseIIR, 0.05f, -90.0f, 0.05f, -90.0f);
        oversampling.initProcessing ((std::size_t) maximumBlockSize);
    }

    juce::dsp::Oversampling<float> oversampling { 2 };
};

bool sameBits (const float* a, const float* b, int n)
{
    return std::memcmp (a, b, sizeof (float) * (std::size_t) n) == 0;
}

/** A nonlinear step at the high rate, so the way down sees what the circuit would give it. */
void shape (float* const* channels, int numChannels, int numSamples)
{
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            channels[c][i] = std::tanh (3.0f * channels[c][i]) + 1.0e-3f * (float) c;
}
} // namespace

TEST (HQOversampler, ReportsJuceLatency)
{
    JuceOversampler reference (64);
    HQOversampler oversampler;
    EXPECT_EQ (oversampler.latency(), reference.oversampling.getLatencyInSamples());
}

// Blocks of every size up to the maximum, loud, quiet enough for the
// filters' flush of tiny states, silent, and after a reset; stereo, and mono
// (whose second channel JUCE filters from a stale copy buffer, unheard).
class HQOversamplerChannels : public ::testing::TestWithParam<int>
{
};

TEST_P (HQOversamplerChannels, MatchesJuceOversamplingBitForBit)
{
    constexpr int maximumBlockSize = 300;
    const int numChannels = GetParam();
    JuceOversampler reference (maximumBlockSize);
    HQOversampler oversampler;
    oversampler.prepare (maximumBlockSize);

    std::mt19937 random (5);
    std::normal_distribution<float> noise;
    const std::array<int, 9> lengths { 1, 2, 3, 31, 64, 128, 129, 257, 300 };
    const std::array<float, 4> levels { 1.0f, 0.05f, 1.0e-9f, 0.0f };

    for (int b = 0; b < 160; ++b)
    {
        if (b == 100)
        {
            reference.oversampling.reset();
            oversampler.reset();
        }
        const int n = lengths[(std::size_t) b % lengths.size()];
        const float level = levels[(std::size_t) (b / 7) % levels.size()];

        std::array<std::vector<float>, 2> ours, theirs;
        for (int c = 0; c < 2; ++c)
        {
            ours[(std::size_t) c].resize ((std::size_t) n);
            for (auto& x : ours[(std::size_t) c])
                x = level * noise (random);
            theirs[(std::size_t) c] = ours[(std::size_t) c];
        }
        std::array<float*, 2> ourChannels { ours[0].data(), ours[1].data() };
        std::array<float*, 2> theirChannels { theirs[0].data(), theirs[1].data() };

        juce::dsp::AudioBlock<float> block (theirChannels.data(), (std::size_t) numChannels, (std::size_t) n);
        auto theirUp = reference.oversampling.processSamplesUp (block);
        std::array<float*, 2> theirUpChannels {};
        for (int c = 0; c < numChannels; ++c)
            theirUpChannels[(std::size_t) c] = theirUp.getChannelPointer ((std::size_t) c);

        bool ranProcess = false;
        oversampler.run (ourChannels.data(), numChannels, n, [&] (float* const* up, int numUpChannels, int numUpSamples)
        {
            ranProcess = true;
            EXPECT_EQ (numUpChannels, numChannels);
            EXPECT_EQ (numUpSamples, 4 * n);
            for (int c = 0; c < numChannels; ++c)
                EXPECT_TRUE (sameBits (up[c], theirUpChannels[(std::size_t) c], 4 * n)) << "up, channel " << c << ", block " << b;
            shape (up, numUpChannels, numUpSamples);
        });
        shape (theirUpChannels.data(), numChannels, 4 * n);
        reference.oversampling.processSamplesDown (block);

        ASSERT_TRUE (ranProcess);
        for (int c = 0; c < numChannels; ++c)
            ASSERT_TRUE (sameBits (ours[(std::size_t) c].data(), theirs[(std::size_t) c].data(), n))
                << "down, channel " << c << ", block " << b << " of " << n << " samples";
    }
}

INSTANTIATE_TEST_SUITE_P (Stereo, HQOversamplerChannels, ::testing::Values (2));
INSTANTIATE_TEST_SUITE_P (Mono, HQOversamplerChannels, ::testing::Values (1));
