#include "dsp/KeyFilter.h"
#include "dsp/NoiseGate.h"

#include <gtest/gtest.h>

#include <cmath>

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
