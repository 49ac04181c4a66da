#pragma once

namespace velmora
{

/** The pedal's filter networks as bilinear-transform polynomials in the
    processing rate, formed once per preparation. Knob-dependent terms are
    formed per sample from these (see CircuitChannelModel). */
struct CircuitCoefficients
{
    static CircuitCoefficients forRate (double processingRate);

    double F = 0.0, F2 = 0.0;

    // input network
    double A0 = 0, A1 = 0, A2 = 0, invA0 = 0;
    // sustain network numerator (d-dependent) and denominator
    double N0a = 0, N0b = 0, N2a = 0, N2b = 0;
    double B0 = 0, B1 = 0, B2 = 0, B3 = 0, invB0 = 0, FoverA0 = 0, FoverB0 = 0;
    double M0 = 0, M1 = 0, M2 = 0, M3 = 0;
    // its partial sums, as for the inter-stage network below
    double B01 = 0, B012 = 0, B0123 = 0, M01 = 0, M012 = 0;
    // inter-stage network
    double C0 = 0, C1 = 0, C2 = 0, C3 = 0, invC0 = 0, FoverC0 = 0;
    double R0 = 0, R1 = 0, R2 = 0, R3 = 0;
    // its partial sums, for running it on differences of its history:
    // C01 = C0 + C1, C012 = C0 + C1 + C2, C0123 = C0 + C1 + C2 + C3 (its tiny
    // value at DC), R01 = R0 + R1, R012 = R0 + R1 + R2 (R0 + ... + R3 is 0)
    double C01 = 0, C012 = 0, C0123 = 0, R01 = 0, R012 = 0;
    // tone and volume network
    double P0 = 0, Q0 = 0, S0 = 0, P1 = 0, Q1 = 0, S1 = 0, P2 = 0, Q2 = 0, S2 = 0;
    double P3 = 0, Q3 = 0, S3 = 0, P4 = 0, Q4 = 0, S4 = 0;
    double U0 = 0, X0 = 0, U4 = 0, X4 = 0, V = 0, W = 0;
    double U1 = 0, X1 = 0, U3 = 0, X3 = 0;
    double Y2a = 0, Y2b = 0, Y2c = 0, Y2d = 0;

    /** Denominator of the tone network for tone pot t. */
    struct ToneDenominator { double d0, d1, d2, d3, d4; };
    ToneDenominator toneDenominator (double t) const noexcept
    {
        const double t2 = t * t;
        return { F * (P0 * t2 + Q0 * t + S0) + 3.82779894954439e-10,
                 F * (P1 * t2 + Q1 * t + S1) + 1.53111957981776e-09,
                 F2 * (P2 * t2 + Q2 * t + S2) + 2.29667936972663e-09,
                 F * (P3 * t2 + Q3 * t + S3) + 1.53111957981776e-09,
                 F * (P4 * t2 + Q4 * t + S4) + 3.82779894954439e-10 };
    }

    /** Numerator of the tone network for tone pot t and level pot l. */
    struct ToneNumerator { double e0, e1, e2, e3, e4; };
    ToneNumerator toneNumerator (double t, double l) const noexcept
    {
        const double Z = 1.84778095920511e-18 * (l - 1.0) * F;
        const double vw = V * l + W;
        return { U0 * l + vw * t + X0,
                 U1 * l + Z * t + X1,
                 (Y2a * l + Y2b) * t + Y2c * l + Y2d,
                 U3 * l + Z * t + X3,
                 U4 * l + vw * t + X4 };
    }
};

} // namespace velmora
