#pragma once

#include <simde/x86/sse.h>

namespace velmora
{

/** One 2x stage of the HQ oversampler for one or two channels: JUCE's
    polyphase IIR half-band lowpass (FilterDesign's allpass method, as
    juce::dsp::Oversampling runs it), with both channels and both polyphase
    branches in the four lanes of one 128-bit register (left and right of the
    direct branch, then of the delayed one), written against SIMDe's SSE
    interface: SSE on x86-64, NEON on ARM. Every lane does the float
    arithmetic of JUCE's stage in its order, state flushing at the end of
    each call included, so the samples are bit for bit JUCE's. */
class HalfBandStage
{
public:
    /** The design must give four direct and three delayed allpass sections,
        as every transition width and stopband this plug-in asks for does;
        any other throws. Not real-time. */
    HalfBandStage (float transitionWidthUp, float stopbandDbUp, float transitionWidthDown, float stopbandDbDown);

    void reset() noexcept;

    /** Two stages in a row, first then second, in one pass: in[c][0, n) to
        out[c][0, 4n). Each stage sees the samples it would see alone. With
        one channel, in[1] is not read and out[1] takes a copy of the first
        channel's output: the second channel's filters follow the first. */
    static void upTwice (HalfBandStage& first, HalfBandStage& second,
                         const float* const* in, float* const* out, int numChannels, int n) noexcept;

    /** The way back, second then first: in[c][0, 4n) to out[c][0, n); one
        channel as for upTwice(). */
    static void downTwice (HalfBandStage& first, HalfBandStage& second,
                           const float* const* in, float* const* out, int numChannels, int n) noexcept;

    static constexpr int sections = 4; // per branch; the delayed branch skips the last

private:
    struct Cascade
    {
        simde__m128 alpha[sections];
        simde__m128 state[sections];
    };

    static void design (Cascade& cascade, float transitionWidth, float stopbandDb);
    static void flushTinyStates (Cascade& cascade) noexcept;

    Cascade upCascade {}, downCascade {};
    simde__m128 downDelay {}; // the delayed branch's last output, per channel in lanes 0 and 1
};

} // namespace velmora
