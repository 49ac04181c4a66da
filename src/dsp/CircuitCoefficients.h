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
    // tone and volume network, on differences of its history like the two
    // above: D(z) y2 = d0 q2, output (l - 1) F^2 / d0 * N(z) y2. Each row is a
    // partial sum of D (d0, d0+d1, d0+d1+d2, d0+...+d3) as F times a
    // quadratic in the tone pot t plus a constant; N over (l - 1) likewise as
    // a + b t. Their coefficients are polynomials in F summed power by power.
    double toneDt2[4] {}, toneDt[4] {}, toneD1[4] {}, toneDk[4] {};
    double toneNa[4] {}, toneNb[4] {};
    // D(1) = d0+...+d4, the same for every t: 16 times the constant of the
    // analogue denominator. N(1) is 0 for every t and l, so it has no term.
    double toneDC = 0;

    /** Partial sums of the tone network's denominator for tone pot t. */
    struct ToneDenominator { double d0, d01, d012, d0123; };
    ToneDenominator toneDenominator (double t) const noexcept
    {
        const double t2 = t * t;
        const auto row = [&] (int i) { return F * (toneDt2[i] * t2 + toneDt[i] * t + toneD1[i]) + toneDk[i]; };
        return { row (0), row (1), row (2), row (3) };
    }

    /** Partial sums of the tone network's numerator for tone pot t, over
        (l - 1): the level pot scales the whole numerator, and l = 1 silences
        the network exactly. */
    struct ToneNumerator { double n0, n01, n012, n0123; };
    ToneNumerator toneNumerator (double t) const noexcept
    {
        return { toneNa[0] + toneNb[0] * t, toneNa[1] + toneNb[1] * t,
                 toneNa[2] + toneNb[2] * t, toneNa[3] + toneNb[3] * t };
    }
};

} // namespace velmora
