#include "dsp/CircuitCoefficients.h"
#include "dsp/OutputFilterChannel.h"

#include <gtest/gtest.h>

#include <cmath>

using velmora::CircuitCoefficients;

namespace
{
void expectRelative (double actual, double expected, const char* what)
{
    EXPECT_NEAR (actual, expected, std::abs (expected) * 2e-7) << what;
}
} // namespace

TEST (CircuitCoefficients, CheckValuesAt44k)
{
    const auto c = CircuitCoefficients::forRate (44100.0);
    expectRelative (c.A0, 0.87297241, "A0");
    expectRelative (c.A1, -1.0352186, "A1");
    expectRelative (c.A2, 0.16370248, "A2");
    expectRelative (c.B0, 0.78129997, "B0");
    expectRelative (c.B3, -0.64045263, "B3");
    expectRelative (c.C0, 0.78068261, "C0");
    expectRelative (c.M0, -3.0928383e-05, "M0");
    expectRelative (c.R0, -3.1271163e-05, "R0");

    const auto den = c.toneDenominator (0.5);
    expectRelative (den.d0, 0.72323708, "D0");
    expectRelative (den.d4, 0.47538925, "D4");

    const auto num = c.toneNumerator (0.5, 0.5);
    expectRelative (num.e0, -2.4396211e-10, "E0");
    expectRelative (num.e2, -1.3451708e-09, "E2");
}

TEST (CircuitCoefficients, LevelPotAtOneSilencesTheToneNetworkExactly)
{
    for (double rate : { 44100.0, 96000.0, 176400.0 })
        for (double t : { 0.0, 0.37, 1.0 })
        {
            const auto num = CircuitCoefficients::forRate (rate).toneNumerator (t, 1.0);
            EXPECT_EQ (num.e0, 0.0);
            EXPECT_EQ (num.e1, 0.0);
            EXPECT_EQ (num.e2, 0.0);
            EXPECT_EQ (num.e3, 0.0);
            EXPECT_EQ (num.e4, 0.0);
        }
}

TEST (CircuitCoefficients, PartialSumsAreThoseOfTheNetworks)
{
    // The sustain and inter-stage networks run on partial sums of their
    // denominator (D) and numerator (N).
    using C = CircuitCoefficients;
    struct Network
    {
        const char* name;
        double C::*d0, C::*d1, C::*d2, C::*d3, C::*d01, C::*d012, C::*d0123;
        double C::*n0, C::*n1, C::*n2, C::*n3, C::*n01, C::*n012;
    };
    const Network networks[] = {
        { "sustain", &C::B0, &C::B1, &C::B2, &C::B3, &C::B01, &C::B012, &C::B0123,
          &C::M0, &C::M1, &C::M2, &C::M3, &C::M01, &C::M012 },
        { "inter-stage", &C::C0, &C::C1, &C::C2, &C::C3, &C::C01, &C::C012, &C::C0123,
          &C::R0, &C::R1, &C::R2, &C::R3, &C::R01, &C::R012 },
    };

    // At the lowest rate the constant terms dominate, so the sums as formed
    // check those too.
    for (double rate : { 1.0, 22050.0, 44100.0, 48000.0, 96000.0, 176400.0, 192000.0 })
    {
        const auto c = CircuitCoefficients::forRate (rate);
        for (const auto& n : networks)
        {
            const double d0 = c.*n.d0, d1 = c.*n.d1, d2 = c.*n.d2, d3 = c.*n.d3;
            const double n0 = c.*n.n0, n1 = c.*n.n1, n2 = c.*n.n2, n3 = c.*n.n3;
            // Summing the coefficients as formed leaves the rounding of the largest.
            const double dTolerance = 1e-14 * (std::abs (d0) + std::abs (d1) + std::abs (d2) + std::abs (d3));
            const double nTolerance = 1e-14 * (std::abs (n0) + std::abs (n1) + std::abs (n2) + std::abs (n3));
            EXPECT_NEAR (c.*n.d01, d0 + d1, dTolerance) << n.name << ", " << rate;
            EXPECT_NEAR (c.*n.d012, d0 + d1 + d2, dTolerance) << n.name << ", " << rate;
            EXPECT_NEAR (c.*n.d0123, d0 + d1 + d2 + d3, dTolerance) << n.name << ", " << rate;
            EXPECT_NEAR (c.*n.n01, n0 + n1, nTolerance) << n.name << ", " << rate;
            EXPECT_NEAR (c.*n.n012, n0 + n1 + n2, nTolerance) << n.name << ", " << rate;
            // The zero at DC is exact, since the network leaves the full sum out.
            EXPECT_EQ (c.*n.n012 + n3, 0.0) << n.name << ", " << rate;
        }
    }
}

TEST (CircuitCoefficients, NetworkRateIsClampedTo192k)
{
    // A 96 kHz host in HQ runs the model at 384 kHz with networks designed for 192 kHz.
    EXPECT_EQ (CircuitCoefficients::forRate (384000.0).F, 192000.0);
    EXPECT_EQ (CircuitCoefficients::forRate (384000.0).A0, CircuitCoefficients::forRate (192000.0).A0);
    EXPECT_EQ (CircuitCoefficients::forRate (0.5).F, 1.0);
}

TEST (OutputFilterChannel, CutoffsBelowAndAbove44k)
{
    struct Case { double rate; double cutoff; };
    for (const auto& c : { Case { 32000.0, 0.43 * 32000.0 }, Case { 44100.0, 16000.0 }, Case { 48000.0, 16000.0 },
                           Case { 192000.0, 16000.0 }, Case { 22050.0, 0.43 * 22050.0 } })
    {
        velmora::OutputFilterChannel channel;
        channel.configureOutputFilter (c.rate);
        for (size_t i = 0; i < channel.stages.size(); ++i)
        {
            EXPECT_NEAR (channel.stages[i].cutoff, c.cutoff, 1e-3) << c.rate;
            EXPECT_FLOAT_EQ ((float) channel.stages[i].q, velmora::OutputFilterChannel::stageQ[i]);
        }
        EXPECT_NEAR (channel.dcG, std::tan (3.141592653589793 * 10.0 / c.rate), 1e-9) << c.rate;
    }
}

TEST (OutputFilterChannel, ButterworthResponse)
{
    // Eighth-order Butterworth through the bilinear transform: -3 dB at the
    // cutoff, and 1 / (1 + r^16) in power with r the prewarped frequency ratio.
    auto gainAt = [] (double frequency)
    {
        velmora::OutputFilterChannel channel;
        channel.configureOutputFilter (192000.0);
        double peak = 0.0;
        for (int n = 0; n < 192000 / 2; ++n)
        {
            const double out = channel.lowpass (std::sin (2.0 * 3.141592653589793 * frequency * n / 192000.0));
            if (n > 192000 / 4)
                peak = std::max (peak, std::abs (out));
        }
        return 20.0 * std::log10 (peak);
    };

    EXPECT_NEAR (gainAt (1000.0), 0.0, 0.05);
    EXPECT_NEAR (gainAt (16000.0), -3.01, 0.1);
    const double r = std::tan (3.141592653589793 * 32000.0 / 192000.0) / std::tan (3.141592653589793 * 16000.0 / 192000.0);
    EXPECT_NEAR (gainAt (32000.0), -10.0 * std::log10 (1.0 + std::pow (r, 16.0)), 0.2);
}
