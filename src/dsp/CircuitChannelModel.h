#pragma once

#include "dsp/CircuitCoefficients.h"
#include "dsp/DiodeClipperTable.h"
#include "dsp/OutputFilterChannel.h"

namespace velmora
{

/** What the block driver hands the circuit every block: the linear gains and
    the targets the three pots glide toward. */
struct CircuitInputs
{
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    double toneTarget = 0.0;
    double levelTarget = 0.0;
    double sustainTarget = 0.0;
};

/** One channel of the pedal circuit, run sample by sample: input scaling,
    input, sustain and inter-stage networks around two diode clippers, the
    tone/volume network, output scaling, the Butterworth lowpass and the DC
    blocker. Double precision with float rounding at the circuit's fixed points. */
class CircuitChannelModel
{
public:
    static constexpr float inputScale = 3.9810717f;   // +12 dB
    static constexpr float outputScale = 0.25118864f; // -12 dB
    static constexpr double potSmoothing = 0.993;

    /** Points the model at the coefficients and tables of a processing rate
        and restarts it from silence with the pots at 0. The DC blocker keeps
        its state. */
    void prepare (const CircuitCoefficients& coefficients,
                  const DiodeClipperTable& firstClipper,
                  const DiodeClipperTable& secondClipper,
                  double processingRate);

    void process (float* samples, int numSamples, const CircuitInputs& inputs) noexcept;

    /** Runs several channels through their models. The channels are
        independent, so a stereo pair runs side by side in the lanes of one
        register (StereoCircuitKernel) with the same samples as running one
        after the other. */
    static void processChannels (CircuitChannelModel* models,
                                 float* const* channels,
                                 int numChannels,
                                 int numSamples,
                                 const CircuitInputs& inputs) noexcept;

    /** False once any network or filter holds a NaN or an infinity, which
        would otherwise stay in the recursion for good. */
    bool hasFiniteState() const noexcept;

    /** Restarts the networks and output filters from silence; the pots keep
        their positions, so the sound comes back as it was set. */
    void clearState() noexcept;

    double tonePot = 0.0, levelPot = 0.0, sustainPot = 0.0;
    OutputFilterChannel output;

private:
    template <typename> friend struct StereoCircuitLanes;

    void clearHistories() noexcept;
    float tick (float input, const CircuitInputs& inputs) noexcept;

    const CircuitCoefficients* k = nullptr;
    const DiodeClipperTable* clipper1 = nullptr;
    const DiodeClipperTable* clipper2 = nullptr;

    // Past values of each network, the most recent first (x[0] is x[n-1]).
    double w[2] {};  // input network

    // The sustain and inter-stage networks each have a pole 3.5e-9 below
    // z = 1 at 192 kHz (a time constant near 25 minutes) and a zero at DC.
    // Their outputs wander far from zero: the inter-stage one ramps by about
    // 130 per sample in silence toward some 1e10, as the first clipper rests
    // off zero, and a note leaves the sustain one tens of thousands away. Any
    // sum over such values carries rounding that grows with them, so each
    // history is kept as the steps between successive values, at the scale
    // of the signal, and one level term, which settles at the leading
    // coefficient times the input's mean.
    double vStep[2] {};   // v[n-1] - v[n-2], v[n-2] - v[n-3]: sustain network
    double vLevel = 0.0;  // B0123 * v[n-3]
    double y1Step[2] {};  // y1[n-1] - y1[n-2], y1[n-2] - y1[n-3]: inter-stage network
    double y1Level = 0.0; // C0123 * y1[n-3]

    // The tone and volume network's numerator is 0 at DC too, and its four
    // poles lie close enough to z = 1 that D(1) is 6.1e-9 against a d0 near
    // 200 at 192 kHz: its history rests at the second clipper's resting value
    // times 3e10, some -5e8 in HQ silence. It is kept in the same way.
    double y2Step[3] {};  // y2[n-1] - y2[n-2], ..., y2[n-3] - y2[n-4]
    double y2Level = 0.0; // D(1) * y2[n-4] (CircuitCoefficients::toneDC)
};

} // namespace velmora
