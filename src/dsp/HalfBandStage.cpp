#include "dsp/HalfBandStage.h"

#include <juce_dsp/juce_dsp.h>
#include <simde/x86/sse2.h>
#include <stdexcept>

namespace velmora
{

namespace
{
/** One first-order allpass section in z^-2 per lane, as JUCE writes it:
    output = alpha * input + state, state = input - alpha * output. */
[[gnu::always_inline]] inline simde__m128 allpass (simde__m128 alpha, simde__m128& state, simde__m128 input) noexcept
{
    const simde__m128 output = simde_mm_add_ps (simde_mm_mul_ps (alpha, input), state);
    state = simde_mm_sub_ps (input, simde_mm_mul_ps (alpha, output));
    return output;
}

/** Lanes: direct branch left and right, delayed branch left and right. The
    delayed branch has one section fewer; its lanes pass the last one by. */
[[gnu::always_inline]] inline simde__m128 cascade (const simde__m128* alpha, simde__m128* state, simde__m128 x) noexcept
{
    x = allpass (alpha[0], state[0], x);
    x = allpass (alpha[1], state[1], x);
    x = allpass (alpha[2], state[2], x);
    const simde__m128 directOnly = simde_mm_castsi128_ps (simde_mm_setr_epi32 (-1, -1, 0, 0));
    const simde__m128 last = allpass (alpha[3], state[3], x);
    return simde_mm_or_ps (simde_mm_and_ps (directOnly, last), simde_mm_andnot_ps (directOnly, x));
}
} // namespace

HalfBandStage::HalfBandStage (float transitionWidthUp, float stopbandDbUp, float transitionWidthDown, float stopbandDbDown)
{
    design (upCascade, transitionWidthUp, stopbandDbUp);
    design (downCascade, transitionWidthDown, stopbandDbDown);
}

void HalfBandStage::design (Cascade& cascade, float transitionWidth, float stopbandDb)
{
    auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transitionWidth, stopbandDb);
    // The delayed branch starts with a pure delay, which the polyphase
    // arrangement itself provides.
    if (structure.directPath.size() != sections || structure.delayedPath.size() != sections)
        throw std::invalid_argument ("half-band design needs four direct and three delayed allpass sections");

    for (int i = 0; i < sections; ++i)
    {
        const float direct = structure.directPath.getObjectPointer (i)->coefficients[0];
        const float delayed = i + 1 < sections ? structure.delayedPath.getObjectPointer (i + 1)->coefficients[0] : 0.0f;
        cascade.alpha[i] = simde_mm_setr_ps (direct, direct, delayed, delayed);
        cascade.state[i] = simde_mm_setzero_ps();
    }
}

void HalfBandStage::reset() noexcept
{
    for (int i = 0; i < sections; ++i)
        upCascade.state[i] = downCascade.state[i] = simde_mm_setzero_ps();
    downDelay = simde_mm_setzero_ps();
}

void HalfBandStage::flushTinyStates (Cascade& cascade) noexcept
{
    // JUCE's snap to zero as it does it on Intel processors, here on every
    // processor: anything within 1e-8 of zero, or NaN, becomes 0.
    const simde__m128 limit = simde_mm_set1_ps (1.0e-8f), negativeLimit = simde_mm_set1_ps (-1.0e-8f);
    for (auto& s : cascade.state)
        s = simde_mm_and_ps (simde_mm_or_ps (simde_mm_cmplt_ps (s, negativeLimit), simde_mm_cmpgt_ps (s, limit)), s);
}

void HalfBandStage::upTwice (HalfBandStage& first, HalfBandStage& second,
                             const float* const* in, float* const* out, int numChannels, int n) noexcept
{
    const float* left = in[0];
    // A single channel runs in both lanes; the second lane's results go to out[1] unused.
    const float* right = numChannels > 1 ? in[1] : in[0];
    float* outLeft = out[0];
    float* outRight = out[1];

    simde__m128 firstState[sections], secondState[sections];
    for (int s = 0; s < sections; ++s)
    {
        firstState[s] = first.upCascade.state[s];
        secondState[s] = second.upCascade.state[s];
    }

    // The second stage's output for a sample at twice the rate: direct
    // output first, delayed second, for each channel.
    const auto secondUp = [&] (simde__m128 pair, int at) __attribute__ ((always_inline))
    {
        const simde__m128 y = cascade (second.upCascade.alpha, secondState, pair);
        const simde__m128 ordered = simde_mm_shuffle_ps (y, y, SIMDE_MM_SHUFFLE (3, 1, 2, 0));
        simde_mm_storel_pi (reinterpret_cast<simde__m64*> (outLeft + at), ordered);
        simde_mm_storeh_pi (reinterpret_cast<simde__m64*> (outRight + at), ordered);
    };

    for (int i = 0; i < n; ++i)
    {
        const simde__m128 pair = simde_mm_unpacklo_ps (simde_mm_load_ss (left + i), simde_mm_load_ss (right + i));
        // Lanes 0 and 1: sample 2i at twice the rate, lanes 2 and 3: sample 2i + 1.
        const simde__m128 twice = cascade (first.upCascade.alpha, firstState, simde_mm_movelh_ps (pair, pair));
        secondUp (simde_mm_movelh_ps (twice, twice), 4 * i);
        secondUp (simde_mm_movehl_ps (twice, twice), 4 * i + 2);
    }

    for (int s = 0; s < sections; ++s)
    {
        first.upCascade.state[s] = firstState[s];
        second.upCascade.state[s] = secondState[s];
    }
    flushTinyStates (first.upCascade);
    flushTinyStates (second.upCascade);
}

void HalfBandStage::downTwice (HalfBandStage& first, HalfBandStage& second,
                               const float* const* in, float* const* out, int numChannels, int n) noexcept
{
    const float* left = in[0];
    // A single channel runs in both lanes; the second lane's results go to out[1] unused.
    const float* right = numChannels > 1 ? in[1] : in[0];
    float* outLeft = out[0];
    float* outRight = out[1];
    const simde__m128 half = simde_mm_set1_ps (0.5f);

    simde__m128 firstState[sections], secondState[sections];
    for (int s = 0; s < sections; ++s)
    {
        firstState[s] = first.downCascade.state[s];
        secondState[s] = second.downCascade.state[s];
    }
    simde__m128 firstDelay = first.downDelay, secondDelay = second.downDelay;

    // The second stage's output at twice the rate, from samples at and
    // after 2j at four times the rate: even ones feed the direct branch, odd
    // ones the delayed branch. Left and right in lanes 0 and 1.
    const auto secondDown = [&] (int at) __attribute__ ((always_inline))
    {
        const simde__m128 l = simde_mm_castsi128_ps (simde_mm_loadl_epi64 (reinterpret_cast<const simde__m128i*> (left + at)));
        const simde__m128 r = simde_mm_castsi128_ps (simde_mm_loadl_epi64 (reinterpret_cast<const simde__m128i*> (right + at)));
        const simde__m128 y = cascade (second.downCascade.alpha, secondState, simde_mm_unpacklo_ps (l, r));
        const simde__m128 o = simde_mm_mul_ps (simde_mm_add_ps (secondDelay, y), half);
        secondDelay = simde_mm_movehl_ps (y, y);
        return o;
    };

    for (int i = 0; i < n; ++i)
    {
        const simde__m128 even = secondDown (4 * i);
        const simde__m128 odd = secondDown (4 * i + 2);
        const simde__m128 y = cascade (first.downCascade.alpha, firstState, simde_mm_movelh_ps (even, odd));
        const simde__m128 o = simde_mm_mul_ps (simde_mm_add_ps (firstDelay, y), half);
        simde_mm_store_ss (outLeft + i, o);
        simde_mm_store_ss (outRight + i, simde_mm_shuffle_ps (o, o, 1));
        firstDelay = simde_mm_movehl_ps (y, y);
    }

    for (int s = 0; s < sections; ++s)
    {
        first.downCascade.state[s] = firstState[s];
        second.downCascade.state[s] = secondState[s];
    }
    first.downDelay = firstDelay;
    second.downDelay = secondDelay;
    flushTinyStates (first.downCascade);
    flushTinyStates (second.downCascade);
}

} // namespace velmora
