#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
/** Power of one frequency in a signal (Goertzel), exact for whole-cycle windows. */
double powerAt (const float* x, int length, double frequency, double rate)
{
    const double w = 2.0 * juce::MathConstants<double>::pi * frequency / rate;
    const double coefficient = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;
    for (int n = 0; n < length; ++n)
    {
        const double s0 = x[n] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

/** Harmonic and alias energy of a high-sustain 5 kHz sine at 48 kHz. Every
    harmonic sits on a multiple of 5 kHz; everything the clipping folds back
    from above Nyquist lands on the other multiples of 1 kHz. */
std::pair<double, double> harmonicAndAliasEnergy (bool hq)
{
    ProcessorHarness h (48000.0, 128);
    h.prepare();
    h.set ("DIST", 1.0f);
    h.set ("TONELO", 1.0f);
    h.set ("HQ", hq ? 1.0f : 0.0f);

    auto buffer = ProcessorHarness::sine (5000.0, 48000.0, 96000, 0.5f);
    h.process (buffer);

    const float* analysed = buffer.getReadPointer (0) + 48000; // one settled second
    double harmonic = 0.0, alias = 0.0;
    for (int k = 1; k <= 23; ++k)
        (k % 5 == 0 ? harmonic : alias) += powerAt (analysed, 48000, 1000.0 * k, 48000.0);
    return { harmonic, alias };
}
} // namespace

TEST (HQ, FourTimesOversamplingCutsAliasing)
{
    const auto [harmonicNormal, aliasNormal] = harmonicAndAliasEnergy (false);
    const auto [harmonicHQ, aliasHQ] = harmonicAndAliasEnergy (true);

    const double aliasToHarmonicNormal = 10.0 * std::log10 (aliasNormal / harmonicNormal);
    const double aliasToHarmonicHQ = 10.0 * std::log10 (aliasHQ / harmonicHQ);
    std::cout << "alias-to-harmonic energy: normal " << aliasToHarmonicNormal << " dB, HQ " << aliasToHarmonicHQ << " dB\n";

    // Measured here: about -20.5 dB without and -57.7 dB with HQ.
    EXPECT_LT (aliasToHarmonicHQ, aliasToHarmonicNormal - 25.0);
}
