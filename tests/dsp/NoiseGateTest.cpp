#include "dsp/CorrectlyRoundedFma.h"
#include "dsp/FmaBuilds.h"
#include "dsp/KeyFilter.h"
#include "dsp/NoiseGate.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using velmora::KeyFilter;
using velmora::NoiseGate;

namespace
{
constexpr double rate = 48000.0;
constexpr double pi = 3.141592653589793;

struct GatedChannel
{
    GatedChannel()
    {
        gate.configureGate (rate);
        key.configure (rate);
        gate.threshold = NoiseGate::thresholdFor (0.5f);
    }

    /** Gates a constant 1.0 "output" keyed by x, so the result is the gate's gain. */
    float run (float x) { return gate.process (key.process (x), 1.0f); }

    NoiseGate gate;
    KeyFilter key;
};

float sine (double frequency, int n, double amplitude = 0.5)
{
    return (float) (amplitude * std::sin (2.0 * pi * frequency * n / rate));
}
} // namespace

TEST (NoiseGate, ThresholdTaper)
{
    EXPECT_NEAR (20.0 * std::log10 (NoiseGate::thresholdFor (0.0f)), -100.0, 0.01);
    EXPECT_NEAR (20.0 * std::log10 (NoiseGate::thresholdFor (1.0f)), -10.0, 0.01);
    const auto mid = 20.0 * std::log10 (NoiseGate::thresholdFor (0.5f));
    EXPECT_LT (mid, -55.0) << "the taper is exponential, most of the travel is at low thresholds";
    EXPECT_GT (mid, -100.0);
}

TEST (NoiseGate, StartsClosedThenOpensAfterTheHold)
{
    GatedChannel channel;
    const int hold = (int) std::ceil (3.0 * rate * 0.001);

    for (int n = 0; n < hold - 1; ++n)
        ASSERT_EQ (channel.run (sine (1000.0, n)), 0.0f) << "silent during the 3 ms hold, sample " << n;

    float gain = 0.0f;
    for (int n = hold; n < hold + (int) (0.03 * rate); ++n)
        gain = channel.run (sine (1000.0, n));
    EXPECT_GT (gain, 0.99f) << "a key above threshold opens with the 3 ms time constant";
}

TEST (NoiseGate, ClosesOnSilenceAfterHoldingOpen)
{
    GatedChannel channel;
    for (int n = 0; n < (int) (2.0 * rate); ++n) // long enough for the crest detector to settle
        channel.run (sine (1000.0, n));
    ASSERT_GT (channel.gate.gain, 0.99f);

    int n = 0;
    float gain = 1.0f;
    for (; n < (int) (0.005 * rate); ++n)
        gain = channel.run (0.0f);
    EXPECT_GT (gain, 0.5f) << "the envelope must fall and the hold pass before the gain moves";

    for (; n < (int) (0.5 * rate); ++n)
        gain = channel.run (0.0f);
    EXPECT_LT (gain, 1e-3f) << "closed after half a second of silence";
}

TEST (NoiseGate, IgnoresKeysBelowTheKeyFilter)
{
    // The quietest level (in 2 dB steps) at which a tone opens the gate. The
    // crest detector starts from a mean square of 1, so each try runs 3 s.
    auto openingLevelDb = [] (double frequency)
    {
        for (double db = -60.0; db <= 0.0; db += 2.0)
        {
            GatedChannel channel;
            const double amplitude = std::pow (10.0, db / 20.0);
            float peak = 0.0f;
            for (int n = 0; n < (int) (3.0 * rate); ++n)
                peak = std::max (peak, channel.run (sine (frequency, n, amplitude)));
            if (peak > 0.9f)
                return db;
        }
        return 20.0;
    };

    const double high = openingLevelDb (2000.0);
    const double low = openingLevelDb (40.0);
    EXPECT_GE (low - high, 12.0) << "2 kHz opens at " << high << " dB, 40 Hz at " << low << " dB";
}

TEST (KeyFilter, HighPassesAt312Hz)
{
    KeyFilter key;
    key.configure (48000.0);
    EXPECT_NEAR (key.g, std::tan (pi * 312.0 / 48000.0), 1e-7);

    KeyFilter low;
    low.configure (400.0); // 0.43 x rate is below 312 Hz here
    EXPECT_NEAR (low.g, std::tan (pi * 0.43), 1e-6);
}

namespace
{
/** The gate as a plain per-sample loop, each step written out as the scalar
    arithmetic it stands for; the lane-parallel gate must match it bit for bit. */
void referenceGate (NoiseGate& gate, const float* keys, float* samples, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const float key = keys[i];
        const float crestC = gate.crestCoef, open = gate.openCoef;

        const float square = key * key;
        gate.peakSquare = std::max (crestC * gate.peakSquare + (1.0f - crestC) * square, square);
        gate.meanSquare = (float) ((double) (crestC * gate.meanSquare + (1.0f - crestC) * square) + 1e-13);
        const auto crest = (float) ((double) (gate.peakSquare / gate.meanSquare) + 1e-13);
        const float close = (float) std::exp (-1.0 / ((double) std::max (3.0f, 80.0f / crest) * gate.sampleRate * 0.001));
        gate.closeCoef = close;

        const double rise = (double) std::max (std::abs (key) - gate.envelope, 0.0f) * (double) (1.0f - close);
        gate.envelope = (float) (rise + (double) (open * gate.envelope));
        const float target = gate.envelope < gate.threshold ? 0.0f : 1.0f;

        float& g = gate.gain;
        if (g > target)
        {
            gate.openCount = 0;
            if (++gate.closeCount >= gate.holdSamples)
                g = close * g + (1.0f - close) * target;
        }
        else
        {
            gate.closeCount = 0;
            if (++gate.openCount >= gate.holdSamples)
                g = open * g + (1.0f - open) * target;
        }
        samples[i] *= g;
    }
}

std::uint32_t bitsOf (float x) { return std::bit_cast<std::uint32_t> (x); }

/** Every field the gate carries from block to block, as bits. */
std::vector<std::uint32_t> stateOf (const NoiseGate& g, const KeyFilter& k)
{
    return { bitsOf (g.peakSquare), bitsOf (g.meanSquare), bitsOf (g.envelope), bitsOf (g.gain), bitsOf (g.closeCoef),
             (std::uint32_t) g.closeCount, (std::uint32_t) g.openCount, bitsOf (k.state) };
}

struct KeyCase
{
    const char* name;
    std::function<float (int)> signal; // sample n of the dry input
};

float noise (int n)
{
    std::uint32_t x = (std::uint32_t) n * 2654435761u + 12345u;
    x ^= x >> 15; x *= 2246822519u; x ^= x >> 13;
    return (float) x / 4294967296.0f - 0.5f;
}

const std::vector<KeyCase>& keyCases()
{
    static const std::vector<KeyCase> cases {
        { "silence", [] (int) { return 0.0f; } },
        { "steady sine", [] (int n) { return sine (1000.0, n); } },
        { "noise", [] (int n) { return 0.3f * noise (n); } },
        // Notes of varied length and level with silent gaps: opening, holding, closing.
        { "bursts", [] (int n) { const int phase = n % 9000; return phase < 2500 + (n / 9000) * 700 ? sine (700.0 + 40.0 * (n / 9000), n, 0.6 / (1 + n / 9000)) : 0.0f; } },
        // Clicks a hold's length apart, give or take a sample: the counters' edges.
        { "hold edges", [] (int n) { const int period = 143 + (n / 2000) % 3; return n % period < 2 ? 0.5f : 0.0f; } },
        // A note decaying through the threshold while quiet noise goes on.
        { "decay into noise", [] (int n) { return (float) (0.8 * std::exp (-n / 4000.0)) * sine (200.0, n, 1.0) + 1e-5f * noise (n); } },
        // Near the float range's ends: denormal keys, and squares that overflow.
        { "extremes", [] (int n) { return n % 500 < 250 ? 1e-39f * (float) (n % 7) : (n % 2 == 0 ? 3e20f : -1e25f); } },
    };
    return cases;
}

struct Config
{
    double rate;
    float comp;
};
} // namespace

// The lane-parallel gate (stereo pair, single channel keyed by its filter, and
// single channel from given keys) against the plain loop: every output sample
// and every state field after each block, bit for bit, at block sizes that
// split runs anywhere, and at rates that take the exact exp () fallback too;
// both builds of it (the FMA one where the processor has FMA).
class NoiseGateBuilds : public ::testing::TestWithParam<NoiseGate::LaneBuild>
{
protected:
    void SetUp() override
    {
        if (GetParam() == NoiseGate::LaneBuild::fma && ! velmora::FmaBuilds::available())
            GTEST_SKIP() << "this processor cannot run the FMA gate";
    }
};

TEST_P (NoiseGateBuilds, LanesMatchThePlainLoopBitForBit)
{
    const auto build = GetParam();
    constexpr int length = 24000;
    const std::vector<Config> configs { { 48000.0, 0.5f }, { 44100.0, 0.2f }, { 96000.0, 0.8f }, { 4000.0, 0.5f } };
    int blocksEndingClosing = 0, blocksEndingInARise = 0, blocksEndingOpen = 0;

    for (const auto& config : configs)
        for (const int block : { 1, 7, 32, 128 })
            for (std::size_t c = 0; c < keyCases().size(); ++c)
            {
                // The right channel hears another case, so lanes that disagree show.
                const auto& left = keyCases()[c];
                const auto& right = keyCases()[(c + 3) % keyCases().size()];
                SCOPED_TRACE (std::string (left.name) + " | " + right.name + ", rate " + std::to_string (config.rate)
                              + ", block " + std::to_string (block));

                NoiseGate gates[2], reference[2], fromKeys;
                KeyFilter filters[2], referenceFilters[2], mono;
                for (int ch = 0; ch < 2; ++ch)
                {
                    gates[ch].configureGate (config.rate);
                    gates[ch].threshold = NoiseGate::thresholdFor (config.comp);
                    filters[ch].configure (config.rate);
                    reference[ch] = gates[ch];
                    referenceFilters[ch] = filters[ch];
                }
                NoiseGate single = gates[0];
                fromKeys = gates[0];
                mono = filters[0];

                std::vector<float> dry[2], out[2], expected[2], singleOut, keyedOut, keys ((size_t) block);
                for (int ch = 0; ch < 2; ++ch)
                    for (int n = 0; n < length; ++n)
                    {
                        dry[ch].push_back ((ch == 0 ? left : right).signal (n));
                        out[ch].push_back (0.25f + noise (n + 7 * ch)); // the "wet" signal being gated
                    }
                expected[0] = singleOut = keyedOut = out[0];
                expected[1] = out[1];

                for (int start = 0; start < length; start += block)
                {
                    const int n = std::min (block, length - start);
                    for (int ch = 0; ch < 2; ++ch)
                    {
                        for (int i = 0; i < n; ++i)
                            keys[(std::size_t) i] = referenceFilters[ch].process (dry[ch][(std::size_t) (start + i)]);
                        referenceGate (reference[ch], keys.data(), expected[ch].data() + start, n);
                        if (ch == 0)
                            fromKeys.process (keys.data(), keyedOut.data() + start, n, build);
                    }

                    const float* dryPointers[2] = { dry[0].data() + start, dry[1].data() + start };
                    float* outPointers[2] = { out[0].data() + start, out[1].data() + start };
                    NoiseGate::processPair (gates, filters, dryPointers, outPointers, n, build);
                    single.process (mono, dry[0].data() + start, singleOut.data() + start, n, build);

                    for (int ch = 0; ch < 2; ++ch)
                        ASSERT_EQ (stateOf (gates[ch], filters[ch]), stateOf (reference[ch], referenceFilters[ch]))
                            << "stereo channel " << ch << " after sample " << start + n;
                    ASSERT_EQ (stateOf (single, mono), stateOf (reference[0], referenceFilters[0])) << "single channel after sample " << start + n;
                    ASSERT_EQ (stateOf (fromKeys, mono), stateOf (reference[0], referenceFilters[0])) << "given keys after sample " << start + n;

                    const auto& r = reference[0];
                    blocksEndingClosing += r.gain > 0.0f && r.closeCount >= r.holdSamples;
                    blocksEndingOpen += r.gain > 0.5f && r.openCount >= r.holdSamples;
                    blocksEndingInARise += std::abs (keys[(std::size_t) (n - 1)]) > 0.0f && r.envelope > 0.0f
                                           && r.gain > 0.0f && r.openCount > 0;
                }

                for (int ch = 0; ch < 2; ++ch)
                    for (int n = 0; n < length; ++n)
                        ASSERT_EQ (bitsOf (out[ch][(std::size_t) n]), bitsOf (expected[ch][(std::size_t) n])) << "stereo channel " << ch << ", sample " << n;
                for (int n = 0; n < length; ++n)
                {
                    ASSERT_EQ (bitsOf (singleOut[(std::size_t) n]), bitsOf (expected[0][(std::size_t) n])) << "single channel, sample " << n;
                    ASSERT_EQ (bitsOf (keyedOut[(std::size_t) n]), bitsOf (expected[0][(std::size_t) n])) << "given keys, sample " << n;
                }
            }

    // The table must reach the states where the closing coefficient is used.
    EXPECT_GT (blocksEndingClosing, 100);
    EXPECT_GT (blocksEndingOpen, 100);
    EXPECT_GT (blocksEndingInARise, 100);
}

// The FMA gate rounds the envelope's rise once where the scalar gate rounds
// it to double and then to float; the two differ when the double lands
// exactly halfway between two floats. These values (found by search, in the
// envelope's range) land there, and the step must still round as the
// scalar gate does.
TEST (NoiseGate, FmaEnvelopeStepRoundsAsTheScalarGateOnFloatMidpoints)
{
    if (! velmora::FmaBuilds::available())
        GTEST_SKIP() << "this processor cannot run the FMA gate";

    struct Case { float above, riseRest, held; };
    const Case cases[] { { 0.0035124735441058874f, 0.005046546924859285f, 0.015625f },
                         { 0.003880500327795744f, 0.00603961618617177f, 0.015625f },
                         { 0.002928338246420026f, 0.007278297562152147f, 0.015625f },
                         { 0.0024231879506260157f, 0.006701697129756212f, 0.015625f },
                         { 0.5f, 0.004f, 0.25f } }; // an ordinary value as well

    int midpoints = 0;
    for (const auto& c : cases)
    {
        const auto scalar = (float) ((double) c.above * (double) c.riseRest + (double) c.held);
        midpoints += velmora::correctlyRoundedFma (c.above, c.riseRest, c.held) != scalar;
        EXPECT_EQ (bitsOf (NoiseGate::envelopeStepFma (c.above, c.riseRest, c.held)), bitsOf (scalar))
            << c.above << " * " << c.riseRest << " + " << c.held;
    }
    EXPECT_EQ (midpoints, 4) << "the cases no longer reach the rounding they are for";
}

INSTANTIATE_TEST_SUITE_P (Lanes,
                          NoiseGateBuilds,
                          ::testing::Values (NoiseGate::LaneBuild::baseline, NoiseGate::LaneBuild::fma),
                          [] (const auto& testCase) { return std::string (testCase.param == NoiseGate::LaneBuild::fma ? "Fma" : "Baseline"); });
