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

    // The tone network's coefficients from its partial sums, at t = l = 0.5.
    const auto den = c.toneDenominator (0.5);
    expectRelative (den.d0, 0.72323708, "D0");
    expectRelative (c.toneDC - den.d0123, 0.47538925, "D4");

    const auto num = c.toneNumerator (0.5);
    expectRelative ((0.5 - 1.0) * num.n0, -2.4396211e-10, "E0");
    expectRelative ((0.5 - 1.0) * (num.n012 - num.n01), -1.3451708e-09, "E2");
}

namespace
{
/** The tone network in direct form, d0..d4 and the numerator e0..e4 (F e1 and
    F e3 as the network uses them), as the circuit's transfer function gives
    them. */
struct DirectTone
{
    double d[5], e[5];
};

DirectTone directTone (double F, double t, double l)
{
    const double F2 = F * F, t2 = t * t;
    const double P0 = ((-1.50137211369558e-19 * F - 1.0461887121312e-15) * F - 1.09820265116891e-12) * F - 4.75502975098682e-12;
    const double Q0 = ((1.50137211369558e-19 * F + 9.33585803604028e-16) * F + 1.28363473656933e-12) * F + 5.56338480865458e-12;
    const double S0 = ((1.19798688615042e-19 * F + 1.23960937317819e-15) * F + 1.81022311344176e-12) * F + 9.58864878921162e-11;
    const double P1 = (6.00548845478233e-19 * F + 2.09237742426239e-15) * F2 - 9.51005950197364e-12;
    const double Q1 = -(6.00548845478233e-19 * F + 1.86717160720806e-15) * F2 + 1.11267696173092e-11;
    const double S1 = -(4.79194754460167e-19 * F + 2.47921874635637e-15) * F2 + 1.91772975784232e-10;
    const double P2 = 2.19640530233782e-12 - 9.00823268217349e-19 * F2;
    const double Q2 = 9.00823268217349e-19 * F2 - 2.56726947313867e-12;
    const double S2 = 7.1879213169025e-19 * F2 - 3.62044622688352e-12;
    const double P3 = (6.00548845478233e-19 * F - 2.09237742426239e-15) * F2 + 9.51005950197364e-12;
    const double Q3 = (1.86717160720806e-15 - 6.00548845478233e-19 * F) * F2 - 1.11267696173092e-11;
    const double S3 = (2.47921874635637e-15 - 4.79194754460167e-19 * F) * F2 - 1.91772975784232e-10;
    const double P4 = ((1.0461887121312e-15 - 1.50137211369558e-19 * F) * F - 1.09820265116891e-12) * F + 4.75502975098682e-12;
    const double Q4 = ((1.50137211369558e-19 * F - 9.33585803604028e-16) * F + 1.28363473656933e-12) * F - 5.56338480865458e-12;
    const double S4 = ((1.19798688615042e-19 * F - 1.23960937317819e-15) * F + 1.81022311344176e-12) * F - 9.58864878921162e-11;

    const double U0 = (4.61945239801277e-19 * F + 8.23210106825352e-16) * F + 7.40296858655892e-13;
    const double X0 = -(4.61945239801277e-19 * F + 8.23210106825352e-16) * F - 7.40296858655892e-13;
    const double U4 = (4.61945239801277e-19 * F - 8.23210106825352e-16) * F + 7.40296858655892e-13;
    const double X4 = (8.23210106825352e-16 - 4.61945239801277e-19 * F) * F - 7.40296858655892e-13;
    const double V = 3.36498572116315e-12 - 4.61945239801277e-19 * F2;
    const double W = 4.61945239801277e-19 * F2 - 3.36498572116315e-12;
    const double U1 = -(1.84778095920511e-18 * F + 1.6464202136507e-15);
    const double X1 = 1.84778095920511e-18 * F + 1.6464202136507e-15;
    const double U3 = 1.6464202136507e-15 - 1.84778095920511e-18 * F;
    const double X3 = 1.84778095920511e-18 * F - 1.6464202136507e-15;
    const double Y2a = -(2.77167143880766e-18 * F2 + 6.72997144232629e-12);
    const double Y2b = 2.77167143880766e-18 * F2 + 6.72997144232629e-12;
    const double Y2c = 2.77167143880766e-18 * F2 - 1.48059371731178e-12;
    const double Y2d = 1.48059371731178e-12 - 2.77167143880766e-18 * F2;
    const double Z = 1.84778095920511e-18 * (l - 1.0) * F;

    return { { F * (P0 * t2 + Q0 * t + S0) + 3.82779894954439e-10,
               F * (P1 * t2 + Q1 * t + S1) + 1.53111957981776e-09,
               F2 * (P2 * t2 + Q2 * t + S2) + 2.29667936972663e-09,
               F * (P3 * t2 + Q3 * t + S3) + 1.53111957981776e-09,
               F * (P4 * t2 + Q4 * t + S4) + 3.82779894954439e-10 },
             { U0 * l + (V * l + W) * t + X0,
               F * (U1 * l + Z * t + X1),
               (Y2a * l + Y2b) * t + Y2c * l + Y2d,
               F * (U3 * l + Z * t + X3),
               U4 * l + (V * l + W) * t + X4 } };
}
} // namespace

TEST (CircuitCoefficients, ToneNetworkPartialSumsAreThoseOfItsDirectForm)
{
    for (double rate : { 1.0, 22050.0, 44100.0, 48000.0, 96000.0, 176400.0, 192000.0 })
    {
        const auto c = CircuitCoefficients::forRate (rate);
        for (double t : { 0.0, 0.37, 1.0 })
            for (double l : { 0.0, 0.5, 0.93 })
            {
                const auto direct = directTone (c.F, t, l);
                const auto& d = direct.d;
                const auto& e = direct.e;
                const auto den = c.toneDenominator (t);
                const auto num = c.toneNumerator (t);

                // Summing the coefficients as formed leaves the rounding of the
                // largest. The direct form's e_k also carry that of their terms
                // in l and t, which cancel toward l = 1 and at high rates
                // toward t = 1, so they are sized term by term.
                const auto& eOfNeither = directTone (c.F, 0.0, 0.0).e;
                const auto& eOfTone = directTone (c.F, t, 0.0).e;
                double dSize = 0.0, eSize = 0.0;
                for (int k = 0; k < 5; ++k)
                {
                    dSize += std::abs (d[k]);
                    eSize += std::abs (eOfNeither[k]) + std::abs (eOfTone[k] - eOfNeither[k]);
                }
                const double dTolerance = 1e-14 * dSize, eTolerance = 1e-14 * eSize;
                const auto where = ::testing::Message() << "rate " << rate << ", t " << t << ", l " << l;

                EXPECT_NEAR (den.d0, d[0], dTolerance) << where;
                EXPECT_NEAR (den.d01, d[0] + d[1], dTolerance) << where;
                EXPECT_NEAR (den.d012, d[0] + d[1] + d[2], dTolerance) << where;
                EXPECT_NEAR (den.d0123, d[0] + d[1] + d[2] + d[3], dTolerance) << where;
                // D(1) is some 6e-9 whatever the rate, so at high rates this
                // holds it to a few parts in 1000 only; rate 1 checks it closely.
                EXPECT_NEAR (c.toneDC, d[0] + d[1] + d[2] + d[3] + d[4], dTolerance) << where;

                EXPECT_NEAR ((l - 1.0) * num.n0, e[0], eTolerance) << where;
                EXPECT_NEAR ((l - 1.0) * num.n01, e[0] + e[1], eTolerance) << where;
                EXPECT_NEAR ((l - 1.0) * num.n012, e[0] + e[1] + e[2], eTolerance) << where;
                EXPECT_NEAR ((l - 1.0) * num.n0123, e[0] + e[1] + e[2] + e[3], eTolerance) << where;
                // The network takes the numerator's sum, its gain at DC, to be 0.
                EXPECT_NEAR (e[0] + e[1] + e[2] + e[3] + e[4], 0.0, eTolerance) << where;
            }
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
