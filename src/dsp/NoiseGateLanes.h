#pragma once

// The lane gate's body, compiled once per build: only NoiseGate.cpp (the
// baseline of every processor) and NoiseGateFma.cpp (with a fused
// multiply-add instruction) include it. Everything here has internal linkage
// in the including file, so neither copy can stand in for the other at link
// time. Written against SIMDe's SSE2 interface, which keeps the x86 results
// on every processor (see StereoCircuitLanes.h).

#include "dsp/NoiseGate.h"

#include <cmath>
#include <simde/x86/sse2.h>

namespace velmora
{

namespace
{
// Lanes 0 and 1 carry the two channels (lanes 2 and 3 idle); doubles carry them in their two lanes.
simde__m128 pairOf (float left, float right) noexcept { return simde_mm_setr_ps (left, right, 0.0f, 0.0f); }
simde__m128 load (const float* left, const float* right, int i) noexcept { return simde_mm_unpacklo_ps (simde_mm_load_ss (left + i), simde_mm_load_ss (right + i)); }
float leftOf (simde__m128 x) noexcept { return simde_mm_cvtss_f32 (x); }
float rightOf (simde__m128 x) noexcept { return simde_mm_cvtss_f32 (simde_mm_shuffle_ps (x, x, 1)); }
int leftOf (simde__m128i x) noexcept { return simde_mm_cvtsi128_si32 (x); }
int rightOf (simde__m128i x) noexcept { return simde_mm_cvtsi128_si32 (simde_mm_shuffle_epi32 (x, 1)); }

/** The envelope's next value as the scalar gate forms it: the rise, exact in
    double as the product of two floats, plus the held part, rounded to
    double and then to float. */
[[gnu::always_inline]] inline simde__m128 envelopeRoundedTwice (simde__m128 above, simde__m128 riseRest, simde__m128 held) noexcept
{
    const simde__m128d rise = simde_mm_mul_pd (simde_mm_cvtps_pd (above), simde_mm_cvtps_pd (riseRest));
    return simde_mm_cvtpd_ps (simde_mm_add_pd (rise, simde_mm_cvtps_pd (held)));
}

simde__m128 select (simde__m128 mask, simde__m128 ifSet, simde__m128 ifClear) noexcept
{
    return simde_mm_or_ps (simde_mm_and_ps (mask, ifSet), simde_mm_andnot_ps (mask, ifClear));
}

/** exp (y) for |y| <= 1/16 by its Taylor series to y^7, in Estrin's order to
    keep the dependency chain short. The truncation error is below 6e-15 and
    the rounding error below 1e-15; with glibc's exp within one ulp (1.1e-16
    near 1), a series value farther than closeMargin from a float rounding
    boundary rounds to the same float as (float) std::exp (y). */
simde__m128d expSeries (simde__m128d y) noexcept
{
    const simde__m128d one = simde_mm_set1_pd (1.0);
    const simde__m128d y2 = simde_mm_mul_pd (y, y), y4 = simde_mm_mul_pd (y2, y2);
    const simde__m128d low = simde_mm_add_pd (one, y);
    const simde__m128d mid = simde_mm_add_pd (simde_mm_set1_pd (0.5), simde_mm_mul_pd (y, simde_mm_set1_pd (1.0 / 6.0)));
    const simde__m128d high = simde_mm_add_pd (simde_mm_add_pd (simde_mm_set1_pd (1.0 / 24.0), simde_mm_mul_pd (y, simde_mm_set1_pd (1.0 / 120.0))),
                                     simde_mm_mul_pd (y2, simde_mm_add_pd (simde_mm_set1_pd (1.0 / 720.0), simde_mm_mul_pd (y, simde_mm_set1_pd (1.0 / 5040.0)))));
    return simde_mm_add_pd (simde_mm_add_pd (low, simde_mm_mul_pd (y2, mid)), simde_mm_mul_pd (y4, high));
}

constexpr double seriesRange = 1.0 / 16.0;
// Eight times the error bound above; about one lane in 250000 falls within
// it and takes std::exp.
constexpr double closeMargin = 0x1p-44;
// Floats in [0.5, 2) lie at least 2^-24 apart, so a rounding boundary is at least 2^-25 from the float rounded to.
constexpr double safeDistance = 0x1p-25 - closeMargin;

/** The lanes the series could not vouch for, from std::exp as the scalar gate does it. */
[[gnu::noinline, gnu::cold]] simde__m128 exactClose (simde__m128d y, simde__m128 close, int vouched) noexcept
{
    alignas (16) double ys[2];
    alignas (16) float cs[4];
    simde_mm_store_pd (ys, y);
    simde_mm_store_ps (cs, close);
    for (int lane = 0; lane < 2; ++lane)
        if ((vouched >> lane & 1) == 0)
            cs[lane] = (float) std::exp (ys[lane]);
    return simde_mm_load_ps (cs);
}

/** Gates a and b in the two lanes, keyed by keys or (filterKeys) by the key
    filters' output for dry input. Every lane does the arithmetic of the
    scalar gate in its order; the closing coefficient,
    (float) std::exp (-1.0 / ((double) std::max (3.0f, 80.0f / crest) * rate * 0.001)),
    comes from a series that is checked to round the same. Isa::envelope
    gives the envelope's next value as envelopeRoundedTwice does.

    The work is split by what limits it. The recursions (key filter, crest
    detector, envelope and gain) are short dependency chains; the closing
    coefficient depends on no earlier sample but takes two float and one
    double division and the series, a path far longer than the window of
    instructions the core can hold in flight. So each stretch first runs the
    key and crest recursions, then the closing coefficients as a loop of
    independent samples, then envelope and gain; the envelope and gain of one
    stretch run in the same loop as the key and crest recursions of the next,
    so their chains overlap. */
template <typename Isa, bool filterKeys>
void gateLanes (NoiseGate& a, NoiseGate& b, KeyFilter* keyA, KeyFilter* keyB,
                const float* inA, const float* inB, float* outA, float* outB, int n) noexcept
{
    constexpr int stretch = 32;

    const simde__m128 zero = simde_mm_setzero_ps(), one = simde_mm_set1_ps (1.0f);
    const simde__m128 three = simde_mm_set1_ps (3.0f), eighty = simde_mm_set1_ps (80.0f);
    const simde__m128 absMask = simde_mm_castsi128_ps (simde_mm_set1_epi32 (0x7fffffff));
    const simde__m128d tiny = simde_mm_set1_pd (1e-13), minusOne = simde_mm_set1_pd (-1.0), milli = simde_mm_set1_pd (0.001);
    const simde__m128d absMaskD = simde_mm_castsi128_pd (simde_mm_set1_epi64x (0x7fffffffffffffff));
    const simde__m128d range = simde_mm_set1_pd (seriesRange), safe = simde_mm_set1_pd (safeDistance);
    const simde__m128i oneI = simde_mm_set1_epi32 (1);

    // (float) ((double) x + 1e-13) for the floats in lanes 0 and 1. From
    // 2^-19 up, half a float step exceeds 1e-13 and the sum rounds back to x.
    const simde__m128 unmoved = simde_mm_set1_ps (0x1p-19f);
    const auto plusTiny = [tiny] (simde__m128 x) { return simde_mm_cvtpd_ps (simde_mm_add_pd (simde_mm_cvtps_pd (x), tiny)); };

    const simde__m128 crestC = pairOf (a.crestCoef, b.crestCoef);
    const simde__m128 crestRest = simde_mm_sub_ps (one, crestC);
    const simde__m128 open = pairOf (a.openCoef, b.openCoef), openRest = simde_mm_sub_ps (one, open);
    const simde__m128 limit = pairOf (a.threshold, b.threshold), hold = pairOf (a.holdSamples, b.holdSamples);
    const simde__m128d rate = simde_mm_setr_pd (a.sampleRate, b.sampleRate);

    simde__m128 peak = pairOf (a.peakSquare, b.peakSquare), mean = pairOf (a.meanSquare, b.meanSquare);
    simde__m128 env = pairOf (a.envelope, b.envelope), g = pairOf (a.gain, b.gain), close = pairOf (a.closeCoef, b.closeCoef);
    simde__m128i closing = simde_mm_setr_epi32 (a.closeCount, b.closeCount, 0, 0);
    simde__m128i opening = simde_mm_setr_epi32 (a.openCount, b.openCount, 0, 0);

    simde__m128 kg = zero, kh = zero, ks = zero;
    if constexpr (filterKeys)
    {
        kg = pairOf (keyA->g, keyB->g);
        kh = pairOf (keyA->h, keyB->h);
        ks = pairOf (keyA->state, keyB->state);
    }

    // Per sample of a stretch: the key, and the crest detector's peak and
    // mean (then its closing coefficient); two stretches in turn.
    alignas (16) simde__m128 keys[2][stretch], peaks[2][stretch], closes[stretch];
    alignas (16) simde__m128d exponents[stretch];
    alignas (16) simde__m128 gains[stretch];
    alignas (16) simde__m128 riseRests[stretch]; // 1 - close, as the envelope's rise takes it

    auto detect = [&] (int i, simde__m128* key, simde__m128* peakOut)
    {
        simde__m128 k = load (inA, inB, i);
        if constexpr (filterKeys)
        {
            const simde__m128 lp = simde_mm_mul_ps (simde_mm_add_ps (simde_mm_mul_ps (kg, k), ks), kh);
            ks = simde_mm_sub_ps (simde_mm_add_ps (lp, lp), ks); // lp + lp is 2 * lp exactly
            k = simde_mm_sub_ps (k, lp);
        }
        *key = k;

        // std::max (x, y) is (x < y ? y : x) and simde_mm_max_ps (y, x) is (y > x ? y : x): the same, NaN included.
        const simde__m128 square = simde_mm_mul_ps (k, k);
        const simde__m128 fresh = simde_mm_mul_ps (crestRest, square);
        peak = simde_mm_max_ps (square, simde_mm_add_ps (simde_mm_mul_ps (crestC, peak), fresh));
        const simde__m128 decayed = simde_mm_add_ps (simde_mm_mul_ps (crestC, mean), fresh);
        mean = (simde_mm_movemask_ps (simde_mm_cmpge_ps (decayed, unmoved)) & 3) == 3 ? decayed : plusTiny (decayed);
        // Peak in lanes 0 and 1, mean in lanes 2 and 3.
        *peakOut = simde_mm_movelh_ps (peak, mean);
    };

    auto gateSample = [&] (int i, simde__m128 key)
    {
        const simde__m128 above = simde_mm_max_ps (zero, simde_mm_sub_ps (simde_mm_and_ps (key, absMask), env));
        env = Isa::envelope (above, riseRests[i], simde_mm_mul_ps (open, env));

        // The hold counter of the direction the gain would move in runs on, the other restarts.
        const simde__m128 target = simde_mm_andnot_ps (simde_mm_cmplt_ps (env, limit), one);
        const simde__m128 closingNow = simde_mm_cmpgt_ps (g, target);
        const simde__m128i openingNext = simde_mm_add_epi32 (opening, oneI);

        // Mostly both gains follow the key upwards or sit at the top, past
        // the hold: then the branch, not a blend, picks the coefficient.
        const simde__m128 openReady = simde_mm_cmpge_ps (simde_mm_cvtepi32_ps (openingNext), hold);
        if ((simde_mm_movemask_ps (simde_mm_andnot_ps (closingNow, openReady)) & 3) == 3)
        {
            opening = openingNext;
            closing = simde_mm_setzero_si128();
            g = simde_mm_add_ps (simde_mm_mul_ps (open, g), simde_mm_mul_ps (openRest, target));
        }
        else
        {
            const simde__m128 c = closes[i];
            closing = simde_mm_and_si128 (simde_mm_castps_si128 (closingNow), simde_mm_add_epi32 (closing, oneI));
            opening = simde_mm_andnot_si128 (simde_mm_castps_si128 (closingNow), openingNext);
            const simde__m128 holdOver = simde_mm_cmpge_ps (simde_mm_cvtepi32_ps (simde_mm_or_si128 (closing, opening)), hold);
            const simde__m128 coef = select (closingNow, c, open);
            const simde__m128 rest = select (closingNow, simde_mm_sub_ps (one, c), openRest);
            g = select (holdOver, simde_mm_add_ps (simde_mm_mul_ps (coef, g), simde_mm_mul_ps (rest, target)), g);
        }
        gains[i] = g;
    };

    // Both channels are loaded before either is stored: a single channel runs as both.
    auto applyGains = [&] (int start, int count)
    {
        int i = 0;
        for (; i + 4 <= count; i += 4)
        {
            const simde__m128 low = simde_mm_unpacklo_ps (gains[i], gains[i + 1]), high = simde_mm_unpacklo_ps (gains[i + 2], gains[i + 3]);
            const simde__m128 left = simde_mm_loadu_ps (outA + start + i), right = simde_mm_loadu_ps (outB + start + i);
            simde_mm_storeu_ps (outA + start + i, simde_mm_mul_ps (left, simde_mm_movelh_ps (low, high)));
            simde_mm_storeu_ps (outB + start + i, simde_mm_mul_ps (right, simde_mm_movehl_ps (high, low)));
        }
        for (; i < count; ++i)
        {
            const simde__m128 gated = simde_mm_mul_ps (load (outA, outB, start + i), gains[i]);
            simde_mm_store_ss (outA + start + i, gated);
            simde_mm_store_ss (outB + start + i, simde_mm_shuffle_ps (gated, gated, 1));
        }
    };

    int length = n < stretch ? n : stretch;
    for (int i = 0; i < length; ++i)
        detect (i, &keys[0][i], &peaks[0][i]);

    for (int start = 0, turn = 0; start < n; start += stretch, turn ^= 1)
    {
        // The closing coefficients in three loops, each with a short path
        // from its loads to its stores: one long path per sample fills the
        // scheduler with instructions waiting on the divisions. closes[]
        // holds max (3, 80 / crest) until the last loop; the first takes two
        // samples to a register, lanes 0 and 1 the first, 2 and 3 the second.
        if (length % 2 != 0)
            peaks[turn][length] = peaks[turn][length - 1];
        for (int i = 0; i < length; i += 2)
        {
            const simde__m128 first = peaks[turn][i], second = peaks[turn][i + 1];
            const simde__m128 ratio = simde_mm_div_ps (simde_mm_movelh_ps (first, second), simde_mm_movehl_ps (second, first));
            const simde__m128 crest = simde_mm_movemask_ps (simde_mm_cmpge_ps (ratio, unmoved)) == 15
                                     ? ratio
                                     : simde_mm_movelh_ps (plusTiny (ratio), plusTiny (simde_mm_movehl_ps (ratio, ratio)));
            const simde__m128 slowest = simde_mm_max_ps (simde_mm_div_ps (eighty, crest), three);
            closes[i] = slowest;
            closes[i + 1] = simde_mm_movehl_ps (slowest, slowest);
        }
        for (int i = 0; i < length; ++i)
            exponents[i] = simde_mm_div_pd (minusOne, simde_mm_mul_pd (simde_mm_mul_pd (simde_mm_cvtps_pd (closes[i]), rate), milli));
        for (int i = 0; i < length; ++i)
        {
            const simde__m128d y = exponents[i];
            const simde__m128d e = expSeries (y);
            const simde__m128 c = simde_mm_cvtpd_ps (e);
            const simde__m128d vouched = simde_mm_and_pd (simde_mm_cmple_pd (simde_mm_and_pd (y, absMaskD), range),
                                                simde_mm_cmple_pd (simde_mm_and_pd (simde_mm_sub_pd (e, simde_mm_cvtps_pd (c)), absMaskD), safe));
            const int lanes = simde_mm_movemask_pd (vouched);
            closes[i] = lanes == 3 ? c : exactClose (y, c, lanes);
            riseRests[i] = simde_mm_sub_ps (one, closes[i]);
        }
        close = closes[length - 1];

        const int next = start + stretch;
        const int nextLength = n - next < 0 ? 0 : (n - next < stretch ? n - next : stretch);
        int i = 0;
        for (; i < nextLength; ++i)
        {
            detect (next + i, &keys[turn ^ 1][i], &peaks[turn ^ 1][i]);
            gateSample (i, keys[turn][i]);
        }
        for (; i < length; ++i)
            gateSample (i, keys[turn][i]);
        applyGains (start, length);

        length = nextLength;
    }

    a.peakSquare = leftOf (peak); b.peakSquare = rightOf (peak);
    a.meanSquare = leftOf (mean); b.meanSquare = rightOf (mean);
    a.envelope = leftOf (env); b.envelope = rightOf (env);
    a.gain = leftOf (g); b.gain = rightOf (g);
    a.closeCoef = leftOf (close); b.closeCoef = rightOf (close);
    a.closeCount = leftOf (closing); b.closeCount = rightOf (closing);
    a.openCount = leftOf (opening); b.openCount = rightOf (opening);
    if constexpr (filterKeys)
    {
        keyA->state = leftOf (ks);
        keyB->state = rightOf (ks);
    }
}

/** The gate work of NoiseGate::LaneWork, with Isa's envelope step. */
template <typename Isa>
void runGateLanes (const NoiseGate::LaneWork& w) noexcept
{
    if (w.keyA != nullptr)
        gateLanes<Isa, true> (w.a, w.b, w.keyA, w.keyB, w.inA, w.inB, w.outA, w.outB, w.n);
    else
        gateLanes<Isa, false> (w.a, w.b, nullptr, nullptr, w.inA, w.inB, w.outA, w.outB, w.n);
}
} // namespace

} // namespace velmora
