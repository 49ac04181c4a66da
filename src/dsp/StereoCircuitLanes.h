#pragma once

// The stereo circuit kernel's body, compiled once per build: only
// StereoCircuitKernel.cpp (the baseline of every processor) and
// StereoCircuitKernelFma.cpp (with a fused multiply-add instruction) include
// it. Everything here has internal linkage in the including file (an unnamed
// namespace, or a template of the file's own Isa type), so neither copy can
// stand in for the other at link time.
//
// The lanes are written against SIMDe's SSE2 interface: x86-64 compiles it
// to the SSE instructions themselves, ARM to NEON, and any other processor
// to plain C. SIMDe keeps the x86 results on every one of them (NaN
// handling of min and max, out-of-range conversions), and every operation
// used here is an exactly rounded IEEE one, so each lane gives the same bits
// everywhere.

#include "dsp/CircuitChannelModel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <simde/x86/sse2.h>

namespace velmora
{

namespace
{
// Lane 0 left, lane 1 right. SIMDe's type is the processor's own vector type
// (__m128d, float64x2_t, or a generic GCC/Clang vector), to which GCC and
// Clang give the lane-wise IEEE arithmetic operators.
using Pair = simde__m128d;

Pair pairOf (double left, double right) noexcept { return simde_mm_set_pd (right, left); }
Pair splat (double x) noexcept { return simde_mm_set1_pd (x); }
double leftOf (Pair x) noexcept { return simde_mm_cvtsd_f64 (x); }
double rightOf (Pair x) noexcept { return simde_mm_cvtsd_f64 (simde_mm_unpackhi_pd (x, x)); }

/** Both lanes rounded to float, in the low two float lanes. */
simde__m128 toFloats (Pair x) noexcept { return simde_mm_cvtpd_ps (x); }
Pair toDoubles (simde__m128 x) noexcept { return simde_mm_cvtps_pd (x); }
simde__m128 loadFloats (const float* left, const float* right) noexcept
{
    return simde_mm_unpacklo_ps (simde_mm_load_ss (left), simde_mm_load_ss (right));
}

/** Two floats from p (which need no alignment) in the low two lanes. */
simde__m128 loadTwoFloats (const float* p) noexcept
{
    return simde_mm_castsi128_ps (simde_mm_loadl_epi64 (reinterpret_cast<const simde__m128i*> (p)));
}

/** DiodeClipperTable::lookup for both lanes, each lane in its own table:
    the same index, fraction and fused multiply-adds, with each point and
    its neighbour read in one load from the table's pairs. */
template <typename Isa>
[[gnu::always_inline]] inline Pair lookup (const DiodeClipperTable& leftTable, const DiodeClipperTable& rightTable, simde__m128 p) noexcept
{
    const auto count = (int) leftTable.values.size();
    constexpr auto lo = (float) DiodeClipperTable::vMin;
    constexpr auto hi = (float) DiodeClipperTable::vMax;
    const float scale = (float) (count - 1) / (hi - lo);

    // max (lo, p) and min (hi, p) pass a NaN through, as std::clamp does.
    const simde__m128 clamped = simde_mm_min_ps (simde_mm_set1_ps (hi), simde_mm_max_ps (simde_mm_set1_ps (lo), p));
    const simde__m128 pos = simde_mm_mul_ps (simde_mm_sub_ps (clamped, simde_mm_set1_ps (lo)), simde_mm_set1_ps (scale));

    // The truncated position held to [0, count - 1], as std::clamp: a NaN
    // truncates to the most negative integer and reads point 0.
    const simde__m128i truncated = simde_mm_cvttps_epi32 (pos);
    const simde__m128i last = simde_mm_set1_epi32 (count - 1);
    const simde__m128i positive = simde_mm_and_si128 (truncated, simde_mm_cmpgt_epi32 (truncated, simde_mm_setzero_si128()));
    const simde__m128i beyond = simde_mm_cmpgt_epi32 (positive, last);
    const simde__m128i index = simde_mm_or_si128 (simde_mm_andnot_si128 (beyond, positive), simde_mm_and_si128 (beyond, last));
    const simde__m128 frac = simde_mm_sub_ps (pos, simde_mm_cvtepi32_ps (index));

    const int i0l = simde_mm_cvtsi128_si32 (index);
    const int i0r = simde_mm_cvtsi128_si32 (simde_mm_shuffle_epi32 (index, 1));
    // Lanes: point left, point right, next left, next right.
    const simde__m128 points = simde_mm_unpacklo_ps (loadTwoFloats (leftTable.pairs.data() + i0l),
                                           loadTwoFloats (rightTable.pairs.data() + i0r));
    const simde__m128 v0 = points, v1 = simde_mm_movehl_ps (points, points);
    const simde__m128 negFrac = simde_mm_xor_ps (frac, simde_mm_set1_ps (-0.0f));
    return toDoubles (Isa::fusedMultiplyAdd (frac, v1, Isa::fusedMultiplyAdd (negFrac, v0, v0)));
}

/** The sustain network's numerator terms, which follow the sustain pot d. */
struct SustainTerms
{
    Pair sa, sb, sc;

    static SustainTerms of (const CircuitCoefficients& c, Pair d) noexcept
    {
        return { splat (c.N0a) * d + splat (c.N0b),
                 (splat (9.49158231616531e-11) * d - splat (9.54473517713583e-11)) * splat (c.F),
                 splat (c.N2a) * d + splat (c.N2b) };
    }
};

/** The tone network's terms, which follow the tone pot t and the level pot l
    (see CircuitCoefficients::toneDenominator and toneNumerator). */
struct ToneTerms
{
    Pair d0, d01, d012, d0123, gain; // gain = F^2 (l - 1) / d0
    Pair n0, n01, n012, n0123;

    static ToneTerms of (const CircuitCoefficients& c, Pair t, Pair l) noexcept
    {
        const Pair F = splat (c.F);
        const Pair t2 = t * t;
        const auto row = [&] (int i)
        {
            return F * (splat (c.toneDt2[i]) * t2 + splat (c.toneDt[i]) * t + splat (c.toneD1[i])) + splat (c.toneDk[i]);
        };
        const auto numerator = [&] (int i) { return splat (c.toneNa[i]) + splat (c.toneNb[i]) * t; };

        ToneTerms k;
        k.d0 = row (0);
        k.d01 = row (1);
        k.d012 = row (2);
        k.d0123 = row (3);
        k.gain = splat (c.F2) * (l - splat (1.0)) / k.d0;
        k.n0 = numerator (0);
        k.n01 = numerator (1);
        k.n012 = numerator (2);
        k.n0123 = numerator (3);
        return k;
    }
};

/** One state-variable stage for both lanes; see StateVariableFilter::tick. */
struct StagePair
{
    Pair a1, a2, a3, m0, m1, m2, ic1, ic2, band, low;

    static Pair flushTiny (Pair x) noexcept
    {
        const Pair offset = splat (0.10000000149011612);
        return (x + offset) - offset;
    }

    /** True for the pure lowpass (m0 = m1 = 0, m2 = 1) the circuit uses. Its
        output m2 * low + m0 * z + m1 * band is then low itself: the flushed
        low is never -0, so adding the zero products changes nothing for
        finite samples (and a non-finite sample stays non-finite). */
    bool isLowpass() const noexcept
    {
        const Pair zero = splat (0.0), one = splat (1.0);
        const int other = simde_mm_movemask_pd (simde_mm_cmpneq_pd (m0, zero)) | simde_mm_movemask_pd (simde_mm_cmpneq_pd (m1, zero))
                        | simde_mm_movemask_pd (simde_mm_cmpneq_pd (m2, one));
        return other == 0;
    }

    template <bool lowpass>
    Pair tick (Pair z) noexcept
    {
        const Pair hp = z - ic2;
        const Pair rawBand = a1 * ic1 + a2 * hp;
        const Pair rawLow = ic2 + a2 * ic1 + a3 * hp;
        band = flushTiny (rawBand);
        low = flushTiny (rawLow);
        ic1 = flushTiny (splat (2.0) * rawBand - ic1);
        ic2 = flushTiny (splat (2.0) * rawLow - ic2);
        if constexpr (lowpass)
            return toDoubles (toFloats (low));
        return toDoubles (toFloats (m2 * low + m0 * z + m1 * band));
    }
};

} // namespace

/** The whole per-sample state of both channels, packed into lanes for the
    duration of a block. Isa supplies the single-precision fused multiply-add
    of the table lookups; it is a type of the including file's own, which
    keeps each file's copy of the kernel to itself. */
template <typename Isa>
struct StereoCircuitLanes
{
    CircuitChannelModel& left;
    CircuitChannelModel& right;
    const CircuitCoefficients& c;
    Pair t, l, d;
    Pair w[2], vStep[2], vLevel, y1Step[2], y1Level, y2Step[3], y2Level;
    std::array<StagePair, 4> stages;
    simde__m128 dcG, dcH, dcState;
    bool lowpassStages = false;

    StereoCircuitLanes (CircuitChannelModel& leftModel, CircuitChannelModel& rightModel) noexcept
        : left (leftModel), right (rightModel), c (*leftModel.k)
    {
        t = pairOf (left.tonePot, right.tonePot);
        l = pairOf (left.levelPot, right.levelPot);
        d = pairOf (left.sustainPot, right.sustainPot);
        for (std::size_t i = 0; i < 2; ++i) w[i] = pairOf (left.w[i], right.w[i]);
        for (std::size_t i = 0; i < 2; ++i) vStep[i] = pairOf (left.vStep[i], right.vStep[i]);
        vLevel = pairOf (left.vLevel, right.vLevel);
        for (std::size_t i = 0; i < 2; ++i) y1Step[i] = pairOf (left.y1Step[i], right.y1Step[i]);
        y1Level = pairOf (left.y1Level, right.y1Level);
        for (std::size_t i = 0; i < 3; ++i) y2Step[i] = pairOf (left.y2Step[i], right.y2Step[i]);
        y2Level = pairOf (left.y2Level, right.y2Level);

        for (std::size_t i = 0; i < stages.size(); ++i)
        {
            const auto& a = left.output.stages[i];
            const auto& b = right.output.stages[i];
            stages[i] = { pairOf (a.a1, b.a1), pairOf (a.a2, b.a2), pairOf (a.a3, b.a3),
                          pairOf (a.m0, b.m0), pairOf (a.m1, b.m1), pairOf (a.m2, b.m2),
                          pairOf (a.ic1eq, b.ic1eq), pairOf (a.ic2eq, b.ic2eq),
                          pairOf (a.band, b.band), pairOf (a.low, b.low) };
        }
        dcG = simde_mm_setr_ps (left.output.dcG, right.output.dcG, 0.0f, 0.0f);
        dcH = simde_mm_setr_ps (left.output.dcH, right.output.dcH, 0.0f, 0.0f);
        dcState = simde_mm_setr_ps (left.output.dcState, right.output.dcState, 0.0f, 0.0f);
        lowpassStages = std::all_of (stages.begin(), stages.end(), [] (const StagePair& s) { return s.isLowpass(); });
    }

    void store() noexcept
    {
        left.tonePot = leftOf (t);   right.tonePot = rightOf (t);
        left.levelPot = leftOf (l);  right.levelPot = rightOf (l);
        left.sustainPot = leftOf (d); right.sustainPot = rightOf (d);
        for (std::size_t i = 0; i < 2; ++i) { left.w[i] = leftOf (w[i]); right.w[i] = rightOf (w[i]); }
        for (std::size_t i = 0; i < 2; ++i) { left.vStep[i] = leftOf (vStep[i]); right.vStep[i] = rightOf (vStep[i]); }
        left.vLevel = leftOf (vLevel); right.vLevel = rightOf (vLevel);
        for (std::size_t i = 0; i < 2; ++i) { left.y1Step[i] = leftOf (y1Step[i]); right.y1Step[i] = rightOf (y1Step[i]); }
        left.y1Level = leftOf (y1Level); right.y1Level = rightOf (y1Level);
        for (std::size_t i = 0; i < 3; ++i) { left.y2Step[i] = leftOf (y2Step[i]); right.y2Step[i] = rightOf (y2Step[i]); }
        left.y2Level = leftOf (y2Level); right.y2Level = rightOf (y2Level);

        for (std::size_t i = 0; i < stages.size(); ++i)
        {
            auto& a = left.output.stages[i];
            auto& b = right.output.stages[i];
            const auto& s = stages[i];
            a.ic1eq = leftOf (s.ic1); b.ic1eq = rightOf (s.ic1);
            a.ic2eq = leftOf (s.ic2); b.ic2eq = rightOf (s.ic2);
            a.band = leftOf (s.band); b.band = rightOf (s.band);
            a.low = leftOf (s.low);   b.low = rightOf (s.low);
        }
        alignas (16) float dc[4];
        simde_mm_store_ps (dc, dcState);
        left.output.dcState = dc[0];
        right.output.dcState = dc[1];
    }

    /** A pot has settled when its smoothing step no longer changes it; it then
        stays put for the rest of the block, since its target does. */
    bool potsSettled (const CircuitInputs& in) const noexcept
    {
        const Pair a = splat (CircuitChannelModel::potSmoothing);
        const int moving = simde_mm_movemask_pd (simde_mm_cmpneq_pd (a * t + splat (in.toneTarget), t))
                         | simde_mm_movemask_pd (simde_mm_cmpneq_pd (a * l + splat (in.levelTarget), l))
                         | simde_mm_movemask_pd (simde_mm_cmpneq_pd (a * d + splat (in.sustainTarget), d));
        return moving == 0;
    }

    /** The chain runs stage by stage over short stretches: each stage's own
        recursion is short, so the processor overlaps consecutive samples,
        which one long per-sample chain would not let it do. Per sample and
        lane the operations and their order are those of the scalar tick. */
    template <bool potsMove>
    void run (float* leftSamples, float* rightSamples, int numSamples, const CircuitInputs& in) noexcept
    {
        for (int start = 0; start < numSamples; start += stretch)
        {
            const int n = numSamples - start < stretch ? numSamples - start : stretch;
            networksToFirstClipper<potsMove> (leftSamples + start, rightSamples + start, n, in);
            clippersToOutput<potsMove> (n, in);
            if (lowpassStages)
                outputFilters<true> (leftSamples + start, rightSamples + start, n);
            else
                outputFilters<false> (leftSamples + start, rightSamples + start, n);
        }
    }

private:
    static constexpr int stretch = 32;

    // Each stage loop works on local copies of its state: the samples it
    // stores through a float pointer could alias the members, which would
    // keep every recursion going through memory.

    template <bool potsMove>
    void networksToFirstClipper (const float* leftSamples, const float* rightSamples, int n, const CircuitInputs& in) noexcept
    {
        const Pair smoothing = splat (CircuitChannelModel::potSmoothing);
        const Pair toneTarget = splat (in.toneTarget), levelTarget = splat (in.levelTarget),
                   sustainTarget = splat (in.sustainTarget);
        const simde__m128 inputGain = simde_mm_set1_ps (in.inputGain);
        const simde__m128 inputScale = simde_mm_set1_ps (CircuitChannelModel::inputScale);
        Pair tone = t, level = l, sustain = d;
        SustainTerms k = SustainTerms::of (c, sustain);
        Pair w1 = w[0], w2 = w[1], vStep1 = vStep[0], vStep2 = vStep[1], vLevel0 = vLevel;

        for (int i = 0; i < n; ++i)
        {
            if constexpr (potsMove)
            {
                tone = smoothing * tone + toneTarget;
                level = smoothing * level + levelTarget;
                sustain = smoothing * sustain + sustainTarget;
                k = SustainTerms::of (c, sustain);
                tones[i] = tone;
                levels[i] = level;
            }

            const simde__m128 x = loadFloats (leftSamples + i, rightSamples + i);
            const Pair u = toDoubles (simde_mm_mul_ps (simde_mm_mul_ps (x, inputGain), inputScale));

            const Pair w0 = u - (splat (c.A1) * w1 + splat (c.A2) * w2) * splat (c.invA0);

            const Pair vStep0 = splat (c.FoverA0) * (k.sa * w0 + k.sb * w1 + k.sc * w2)
                                - (splat (c.B01) * vStep1 + splat (c.B012) * vStep2 + vLevel0) * splat (c.invB0);

            clipperInput[i] = toFloats (splat (c.FoverB0)
                                        * (splat (c.M0) * vStep0 + splat (c.M01) * vStep1 + splat (c.M012) * vStep2));

            w2 = w1; w1 = w0;
            vLevel0 = vLevel0 + splat (c.B0123) * vStep2; vStep2 = vStep1; vStep1 = vStep0;
        }

        if constexpr (! potsMove)
            for (int i = 0; i < n; ++i)
            {
                tones[i] = tone;
                levels[i] = level;
            }

        t = tone; l = level; d = sustain;
        w[0] = w1; w[1] = w2;
        vStep[0] = vStep1; vStep[1] = vStep2; vLevel = vLevel0;
    }

    /** Both clipper stages in one loop, the second a few samples behind the
        first: their recursions are independent chains in each iteration, so
        the processor overlaps them, where one loop after the other would
        wait out each chain in turn. Each stage still sees its samples in
        order, and the second reads the first's output for a sample only
        after the first has written it. */
    template <bool potsMove>
    void clippersToOutput (int n, const CircuitInputs& in) noexcept
    {
        constexpr int lag = 3;
        const auto& first1 = *left.clipper1;
        const auto& first2 = *right.clipper1;
        const auto& second1 = *left.clipper2;
        const auto& second2 = *right.clipper2;
        const simde__m128 outputGain = simde_mm_set1_ps (in.outputGain);
        const simde__m128 outputScale = simde_mm_set1_ps (CircuitChannelModel::outputScale);
        const Pair dc = splat (c.toneDC);
        ToneTerms k = ToneTerms::of (c, tones[0], levels[0]);
        Pair aStep1 = y1Step[0], aStep2 = y1Step[1], aLevel = y1Level;
        Pair bStep1 = y2Step[0], bStep2 = y2Step[1], bStep3 = y2Step[2], bLevel = y2Level;

        // The first clipper and the inter-stage network.
        const auto firstStage = [&] (int i) __attribute__ ((always_inline))
        {
            const Pair q1 = lookup<Isa> (first1, first2, clipperInput[i]);
            const Pair step0 = q1 - (splat (c.C01) * aStep1 + splat (c.C012) * aStep2 + aLevel) * splat (c.invC0);
            clipperInput[i] = toFloats (splat (c.FoverC0)
                                        * (splat (c.R0) * step0 + splat (c.R01) * aStep1 + splat (c.R012) * aStep2));
            aLevel = aLevel + splat (c.C0123) * aStep2; aStep2 = aStep1; aStep1 = step0;
        };

        // The second clipper, the tone and volume network and the output scaling.
        const auto secondStage = [&] (int i) __attribute__ ((always_inline))
        {
            if constexpr (potsMove)
                k = ToneTerms::of (c, tones[i], levels[i]);

            const Pair q2 = lookup<Isa> (second1, second2, clipperInput[i]);
            const Pair step0 = q2 - (k.d01 * bStep1 + k.d012 * bStep2 + k.d0123 * bStep3 + bLevel) / k.d0;

            simde__m128 o = toFloats (k.gain * (k.n0 * step0 + k.n01 * bStep1 + k.n012 * bStep2 + k.n0123 * bStep3));
            o = simde_mm_mul_ps (simde_mm_mul_ps (o, outputScale), outputGain);
            z[i] = toDoubles (o);

            bLevel = bLevel + dc * bStep3; bStep3 = bStep2; bStep2 = bStep1; bStep1 = step0;
        };

        const int lead = n < lag ? n : lag;
        for (int i = 0; i < lead; ++i)
            firstStage (i);
        for (int i = lead; i < n; ++i)
        {
            firstStage (i);
            secondStage (i - lag);
        }
        for (int i = n - lead; i < n; ++i)
            secondStage (i);

        y1Step[0] = aStep1; y1Step[1] = aStep2; y1Level = aLevel;
        y2Step[0] = bStep1; y2Step[1] = bStep2; y2Step[2] = bStep3; y2Level = bLevel;
    }

    /** The four filter stages and the DC blocker, each a recursion of its own
        that the next one only feeds from. */
    template <bool lowpass>
    struct OutputChain
    {
        std::array<StagePair, 4> stages;
        simde__m128 g, h, dc;
        float* leftSamples;
        float* rightSamples;
        Pair pending[3]; // pending[k] is stage k's latest output, stage k + 1's next input

        [[gnu::always_inline]] void finishSample (int i, Pair lowpassed) noexcept
        {
            const simde__m128 zf = toFloats (lowpassed);
            const simde__m128 lp = simde_mm_mul_ps (simde_mm_add_ps (simde_mm_mul_ps (g, zf), dc), h);
            dc = simde_mm_sub_ps (simde_mm_mul_ps (simde_mm_set1_ps (2.0f), lp), dc);
            const simde__m128 out = simde_mm_sub_ps (zf, lp);
            simde_mm_store_ss (leftSamples + i, out);
            simde_mm_store_ss (rightSamples + i, simde_mm_shuffle_ps (out, out, 1));
        }

        /** Step i of the pipeline: stage k takes sample i - k, for the stages
            first to last. The later stages go first, so that each reads its
            input before the stage ahead of it replaces it. */
        template <int first, int last>
        [[gnu::always_inline]] void step (const Pair* z, int i) noexcept
        {
            if constexpr (first <= 3 && 3 <= last)
                finishSample (i - 3, stages[3].template tick<lowpass> (pending[2]));
            if constexpr (first <= 2 && 2 <= last)
                pending[2] = stages[2].template tick<lowpass> (pending[1]);
            if constexpr (first <= 1 && 1 <= last)
                pending[1] = stages[1].template tick<lowpass> (pending[0]);
            if constexpr (first == 0)
                pending[0] = stages[0].template tick<lowpass> (z[i]);
        }
    };

    /** The stages run a sample apart, so that one iteration holds four
        independent recursions instead of one long chain through all of them.
        Each stage still sees its samples in order. */
    template <bool lowpass>
    void outputFilters (float* leftSamples, float* rightSamples, int n) noexcept
    {
        OutputChain<lowpass> chain { stages, dcG, dcH, dcState, leftSamples, rightSamples, {} };

        if (n < 4)
        {
            for (int i = 0; i < n; ++i)
            {
                Pair lowpassed = z[i];
                for (auto& stage : chain.stages)
                    lowpassed = stage.template tick<lowpass> (lowpassed);
                chain.finishSample (i, lowpassed);
            }
        }
        else
        {
            chain.template step<0, 0> (z, 0);
            chain.template step<0, 1> (z, 1);
            chain.template step<0, 2> (z, 2);
            for (int i = 3; i < n; ++i)
                chain.template step<0, 3> (z, i);
            chain.template step<1, 3> (z, n);
            chain.template step<2, 3> (z, n + 1);
            chain.template step<3, 3> (z, n + 2);
        }

        stages = chain.stages;
        dcState = chain.dc;
    }

    // Per-stretch buffers between the stages.
    // (Plain arrays: std::array would drop the vector types' alignment attributes.)
    simde__m128 clipperInput[stretch];
    Pair tones[stretch], levels[stretch], z[stretch];
};

/** StereoCircuitKernel::process with Isa's fused multiply-add. */
template <typename Isa>
void processStereoCircuit (CircuitChannelModel& left,
                           CircuitChannelModel& right,
                           float* leftSamples,
                           float* rightSamples,
                           int numSamples,
                           const CircuitInputs& inputs) noexcept
{
    StereoCircuitLanes<Isa> lanes (left, right);
    if (lanes.potsSettled (inputs))
        lanes.template run<false> (leftSamples, rightSamples, numSamples, inputs);
    else
        lanes.template run<true> (leftSamples, rightSamples, numSamples, inputs);
    lanes.store();
}

} // namespace velmora
