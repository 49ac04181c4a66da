#pragma once

// The lane gate's body, compiled once per instruction set: only
// NoiseGate.cpp (SSE2, every x86-64) and NoiseGateFma.cpp (AVX2 and FMA)
// include it. Everything here has internal linkage in the including file,
// so neither copy can stand in for the other at link time.

#include "dsp/NoiseGate.h"

#include <cmath>
#include <immintrin.h>

namespace velmora
{

namespace
{
// Lanes 0 and 1 carry the two channels (lanes 2 and 3 idle); doubles carry them in their two lanes.
__m128 pairOf (float left, float right) noexcept { return _mm_setr_ps (left, right, 0.0f, 0.0f); }
__m128 load (const float* left, const float* right, int i) noexcept { return _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i)); }
float leftOf (__m128 x) noexcept { return _mm_cvtss_f32 (x); }
float rightOf (__m128 x) noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (x, x, 1)); }
int leftOf (__m128i x) noexcept { return _mm_cvtsi128_si32 (x); }
int rightOf (__m128i x) noexcept { return _mm_cvtsi128_si32 (_mm_shuffle_epi32 (x, 1)); }

/** The envelope's next value as the scalar gate forms it: the rise, exact in
    double as the product of two floats, plus the held part, rounded to
    double and then to float. */
[[gnu::always_inline]] inline __m128 envelopeRoundedTwice (__m128 above, __m128 riseRest, __m128 held) noexcept
{
    const __m128d rise = _mm_mul_pd (_mm_cvtps_pd (above), _mm_cvtps_pd (riseRest));
    return _mm_cvtpd_ps (_mm_add_pd (rise, _mm_cvtps_pd (held)));
}

__m128 select (__m128 mask, __m128 ifSet, __m128 ifClear) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, ifSet), _mm_andnot_ps (mask, ifClear));
}

/** exp (y) for |y| <= 1/16 by its Taylor series to y^7, in Estrin's order to
    keep the dependency chain short. The truncation error is below 6e-15 and
    the rounding error below 1e-15; with glibc's exp within one ulp (1.1e-16
    near 1), a series value farther than closeMargin from a float rounding
    boundary rounds to the same float as (float) std::exp (y). */
__m128d expSeries (__m128d y) noexcept
{
    const __m128d one = _mm_set1_pd (1.0);
    const __m128d y2 = _mm_mul_pd (y, y), y4 = _mm_mul_pd (y2, y2);
    const __m128d low = _mm_add_pd (one, y);
    const __m128d mid = _mm_add_pd (_mm_set1_pd (0.5), _mm_mul_pd (y, _mm_set1_pd (1.0 / 6.0)));
    const __m128d high = _mm_add_pd (_mm_add_pd (_mm_set1_pd (1.0 / 24.0), _mm_mul_pd (y, _mm_set1_pd (1.0 / 120.0))),
                                     _mm_mul_pd (y2, _mm_add_pd (_mm_set1_pd (1.0 / 720.0), _mm_mul_pd (y, _mm_set1_pd (1.0 / 5040.0)))));
    return _mm_add_pd (_mm_add_pd (low, _mm_mul_pd (y2, mid)), _mm_mul_pd (y4, high));
}

constexpr double seriesRange = 1.0 / 16.0;
// Eight times the error bound above; about one lane in 250000 falls within
// it and takes std::exp.
constexpr double closeMargin = 0x1p-44;
// Floats in [0.5, 2) lie at least 2^-24 apart, so a rounding boundary is at least 2^-25 from the float rounded to.
constexpr double safeDistance = 0x1p-25 - closeMargin;

/** The lanes the series could not vouch for, from std::exp as the scalar gate does it. */
[[gnu::noinline, gnu::cold]] __m128 exactClose (__m128d y, __m128 close, int vouched) noexcept
{
    alignas (16) double ys[2];
    alignas (16) float cs[4];
    _mm_store_pd (ys, y);
    _mm_store_ps (cs, close);
    for (int lane = 0; lane < 2; ++lane)
        if ((vouched >> lane & 1) == 0)
            cs[lane] = (float) std::exp (ys[lane]);
    return _mm_load_ps (cs);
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

    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
    const __m128 three = _mm_set1_ps (3.0f), eighty = _mm_set1_ps (80.0f);
    const __m128 absMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    const __m128d tiny = _mm_set1_pd (1e-13), minusOne = _mm_set1_pd (-1.0), milli = _mm_set1_pd (0.001);
    const __m128d absMaskD = _mm_castsi128_pd (_mm_set1_epi64x (0x7fffffffffffffff));
    const __m128d range = _mm_set1_pd (seriesRange), safe = _mm_set1_pd (safeDistance);
    const __m128i oneI = _mm_set1_epi32 (1);

    // (float) ((double) x + 1e-13) for the floats in lanes 0 and 1. From
    // 2^-19 up, half a float step exceeds 1e-13 and the sum rounds back to x.
    const __m128 unmoved = _mm_set1_ps (0x1p-19f);
    const auto plusTiny = [tiny] (__m128 x) { return _mm_cvtpd_ps (_mm_add_pd (_mm_cvtps_pd (x), tiny)); };

    const __m128 crestC = pairOf (a.crestCoef, b.crestCoef);
    const __m128 crestRest = _mm_sub_ps (one, crestC);
    const __m128 open = pairOf (a.openCoef, b.openCoef), openRest = _mm_sub_ps (one, open);
    const __m128 limit = pairOf (a.threshold, b.threshold), hold = pairOf (a.holdSamples, b.holdSamples);
    const __m128d rate = _mm_setr_pd (a.sampleRate, b.sampleRate);

    __m128 peak = pairOf (a.peakSquare, b.peakSquare), mean = pairOf (a.meanSquare, b.meanSquare);
    __m128 env = pairOf (a.envelope, b.envelope), g = pairOf (a.gain, b.gain), close = pairOf (a.closeCoef, b.closeCoef);
    __m128i closing = _mm_setr_epi32 (a.closeCount, b.closeCount, 0, 0);
    __m128i opening = _mm_setr_epi32 (a.openCount, b.openCount, 0, 0);

    __m128 kg = zero, kh = zero, ks = zero;
    if constexpr (filterKeys)
    {
        kg = pairOf (keyA->g, keyB->g);
        kh = pairOf (keyA->h, keyB->h);
        ks = pairOf (keyA->state, keyB->state);
    }

    // Per sample of a stretch: the key, and the crest detector's peak and
    // mean (then its closing coefficient); two stretches in turn.
    alignas (16) __m128 keys[2][stretch], peaks[2][stretch], closes[stretch];
    alignas (16) __m128d exponents[stretch];
    alignas (16) __m128 gains[stretch];
    alignas (16) __m128 riseRests[stretch]; // 1 - close, as the envelope's rise takes it

    auto detect = [&] (int i, __m128* key, __m128* peakOut)
    {
        __m128 k = load (inA, inB, i);
        if constexpr (filterKeys)
        {
            const __m128 lp = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (kg, k), ks), kh);
            ks = _mm_sub_ps (_mm_add_ps (lp, lp), ks); // lp + lp is 2 * lp exactly
            k = _mm_sub_ps (k, lp);
        }
        *key = k;

        // std::max (x, y) is (x < y ? y : x) and _mm_max_ps (y, x) is (y > x ? y : x): the same, NaN included.
        const __m128 square = _mm_mul_ps (k, k);
        const __m128 fresh = _mm_mul_ps (crestRest, square);
        peak = _mm_max_ps (square, _mm_add_ps (_mm_mul_ps (crestC, peak), fresh));
        const __m128 decayed = _mm_add_ps (_mm_mul_ps (crestC, mean), fresh);
        mean = (_mm_movemask_ps (_mm_cmpge_ps (decayed, unmoved)) & 3) == 3 ? decayed : plusTiny (decayed);
        // Peak in lanes 0 and 1, mean in lanes 2 and 3.
        *peakOut = _mm_movelh_ps (peak, mean);
    };

    auto gateSample = [&] (int i, __m128 key)
    {
        const __m128 above = _mm_max_ps (zero, _mm_sub_ps (_mm_and_ps (key, absMask), env));
        env = Isa::envelope (above, riseRests[i], _mm_mul_ps (open, env));

        // The hold counter of the direction the gain would move in runs on, the other restarts.
        const __m128 target = _mm_andnot_ps (_mm_cmplt_ps (env, limit), one);
        const __m128 closingNow = _mm_cmpgt_ps (g, target);
        const __m128i openingNext = _mm_add_epi32 (opening, oneI);

        // Mostly both gains follow the key upwards or sit at the top, past
        // the hold: then the branch, not a blend, picks the coefficient.
        const __m128 openReady = _mm_cmpge_ps (_mm_cvtepi32_ps (openingNext), hold);
        if ((_mm_movemask_ps (_mm_andnot_ps (closingNow, openReady)) & 3) == 3)
        {
            opening = openingNext;
            closing = _mm_setzero_si128();
            g = _mm_add_ps (_mm_mul_ps (open, g), _mm_mul_ps (openRest, target));
        }
        else
        {
            const __m128 c = closes[i];
            closing = _mm_and_si128 (_mm_castps_si128 (closingNow), _mm_add_epi32 (closing, oneI));
            opening = _mm_andnot_si128 (_mm_castps_si128 (closingNow), openingNext);
            const __m128 holdOver = _mm_cmpge_ps (_mm_cvtepi32_ps (_mm_or_si128 (closing, opening)), hold);
            const __m128 coef = select (closingNow, c, open);
            const __m128 rest = select (closingNow, _mm_sub_ps (one, c), openRest);
            g = select (holdOver, _mm_add_ps (_mm_mul_ps (coef, g), _mm_mul_ps (rest, target)), g);
        }
        gains[i] = g;
    };

    // Both channels are loaded before either is stored: a single channel runs as both.
    auto applyGains = [&] (int start, int count)
    {
        int i = 0;
        for (; i + 4 <= count; i += 4)
        {
            const __m128 low = _mm_unpacklo_ps (gains[i], gains[i + 1]), high = _mm_unpacklo_ps (gains[i + 2], gains[i + 3]);
            const __m128 left = _mm_loadu_ps (outA + start + i), right = _mm_loadu_ps (outB + start + i);
            _mm_storeu_ps (outA + start + i, _mm_mul_ps (left, _mm_movelh_ps (low, high)));
            _mm_storeu_ps (outB + start + i, _mm_mul_ps (right, _mm_movehl_ps (high, low)));
        }
        for (; i < count; ++i)
        {
            const __m128 gated = _mm_mul_ps (load (outA, outB, start + i), gains[i]);
            _mm_store_ss (outA + start + i, gated);
            _mm_store_ss (outB + start + i, _mm_shuffle_ps (gated, gated, 1));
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
            const __m128 first = peaks[turn][i], second = peaks[turn][i + 1];
            const __m128 ratio = _mm_div_ps (_mm_movelh_ps (first, second), _mm_movehl_ps (second, first));
            const __m128 crest = _mm_movemask_ps (_mm_cmpge_ps (ratio, unmoved)) == 15
                                     ? ratio
                                     : _mm_movelh_ps (plusTiny (ratio), plusTiny (_mm_movehl_ps (ratio, ratio)));
            const __m128 slowest = _mm_max_ps (_mm_div_ps (eighty, crest), three);
            closes[i] = slowest;
            closes[i + 1] = _mm_movehl_ps (slowest, slowest);
        }
        for (int i = 0; i < length; ++i)
            exponents[i] = _mm_div_pd (minusOne, _mm_mul_pd (_mm_mul_pd (_mm_cvtps_pd (closes[i]), rate), milli));
        for (int i = 0; i < length; ++i)
        {
            const __m128d y = exponents[i];
            const __m128d e = expSeries (y);
            const __m128 c = _mm_cvtpd_ps (e);
            const __m128d vouched = _mm_and_pd (_mm_cmple_pd (_mm_and_pd (y, absMaskD), range),
                                                _mm_cmple_pd (_mm_and_pd (_mm_sub_pd (e, _mm_cvtps_pd (c)), absMaskD), safe));
            const int lanes = _mm_movemask_pd (vouched);
            closes[i] = lanes == 3 ? c : exactClose (y, c, lanes);
            riseRests[i] = _mm_sub_ps (one, closes[i]);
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
