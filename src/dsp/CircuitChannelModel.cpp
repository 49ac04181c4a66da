#include "dsp/CircuitChannelModel.h"

#include "dsp/StereoCircuitKernel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velmora
{

void CircuitChannelModel::prepare (const CircuitCoefficients& coefficients,
                                   const DiodeClipperTable& firstClipper,
                                   const DiodeClipperTable& secondClipper,
                                   double processingRate)
{
    k = &coefficients;
    clipper1 = &firstClipper;
    clipper2 = &secondClipper;
    output.configureOutputFilter (processingRate);
    clearHistories();
    tonePot = levelPot = sustainPot = 0.0;
}

void CircuitChannelModel::clearHistories() noexcept
{
    std::fill (std::begin (w), std::end (w), 0.0);
    std::fill (std::begin (vStep), std::end (vStep), 0.0);
    vLevel = 0.0;
    std::fill (std::begin (y1Step), std::end (y1Step), 0.0);
    y1Level = 0.0;
    std::fill (std::begin (y2Step), std::end (y2Step), 0.0);
    y2Level = 0.0;
}

bool CircuitChannelModel::hasFiniteState() const noexcept
{
    const auto finite = [] (const auto& history)
    {
        return std::all_of (std::begin (history), std::end (history), [] (double x) { return std::isfinite (x); });
    };
    return finite (w) && finite (vStep) && std::isfinite (vLevel) && finite (y1Step) && std::isfinite (y1Level)
           && finite (y2Step) && std::isfinite (y2Level) && output.hasFiniteState();
}

void CircuitChannelModel::clearState() noexcept
{
    clearHistories();
    output.clearState();
}

inline float CircuitChannelModel::tick (float input, const CircuitInputs& in) noexcept
{
    const auto& c = *k;
    const double F = c.F;

    tonePot = potSmoothing * tonePot + in.toneTarget;
    levelPot = potSmoothing * levelPot + in.levelTarget;
    sustainPot = potSmoothing * sustainPot + in.sustainTarget;
    const double t = tonePot, l = levelPot, d = sustainPot;

    const double u = (double) (input * in.inputGain * inputScale);

    const double w0 = u - (c.A1 * w[0] + c.A2 * w[1]) * c.invA0;

    // B0 v[n] + B1 v[n-1] + B2 v[n-2] + B3 v[n-3] = B0 x[n] (x being the
    // input network's output through the sustain numerator), rewritten over
    // the steps between successive values and the level B0123 v[n-3]; the
    // numerator M needs no level, its sum being 0. Likewise for the
    // inter-stage network, whose input is the first clipper's output.
    const double vStep0 = c.FoverA0 * ((c.N0a * d + c.N0b) * w0
                                       + (9.49158231616531e-11 * d - 9.54473517713583e-11) * F * w[0]
                                       + (c.N2a * d + c.N2b) * w[1])
                          - (c.B01 * vStep[0] + c.B012 * vStep[1] + vLevel) * c.invB0;

    const auto p1 = (float) (c.FoverB0 * (c.M0 * vStep0 + c.M01 * vStep[0] + c.M012 * vStep[1]));
    const double q1 = (double) clipper1->lookup (p1);

    const double y1Step0 = q1 - (c.C01 * y1Step[0] + c.C012 * y1Step[1] + y1Level) * c.invC0;

    const auto p2 = (float) (c.FoverC0 * (c.R0 * y1Step0 + c.R01 * y1Step[0] + c.R012 * y1Step[1]));
    const double q2 = (double) clipper2->lookup (p2);

    // The tone network likewise, one order higher; its numerator's sum is 0
    // for every t and l.
    const auto den = c.toneDenominator (t);
    const double y2Step0 = q2 - (den.d01 * y2Step[0] + den.d012 * y2Step[1] + den.d0123 * y2Step[2] + y2Level) / den.d0;

    const auto num = c.toneNumerator (t);
    auto o = (float) ((c.F2 * (l - 1.0) / den.d0)
                      * (num.n0 * y2Step0 + num.n01 * y2Step[0] + num.n012 * y2Step[1] + num.n0123 * y2Step[2]));
    o = o * outputScale * in.outputGain;

    const double z = output.lowpass ((double) o);

    w[1] = w[0]; w[0] = w0;
    vLevel = vLevel + c.B0123 * vStep[1]; vStep[1] = vStep[0]; vStep[0] = vStep0;
    y1Level = y1Level + c.C0123 * y1Step[1]; y1Step[1] = y1Step[0]; y1Step[0] = y1Step0;
    y2Level = y2Level + c.toneDC * y2Step[2]; y2Step[2] = y2Step[1]; y2Step[1] = y2Step[0]; y2Step[0] = y2Step0;

    return output.dcBlock ((float) z);
}

void CircuitChannelModel::process (float* samples, int numSamples, const CircuitInputs& in) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = tick (samples[i], in);
}

void CircuitChannelModel::processChannels (CircuitChannelModel* models,
                                           float* const* channels,
                                           int numChannels,
                                           int numSamples,
                                           const CircuitInputs& in) noexcept
{
    if (numChannels == 2 && models[0].k == models[1].k)
        return StereoCircuitKernel::process (models[0], models[1], channels[0], channels[1], numSamples, in);

    // A single channel runs in both lanes: the twin does the same arithmetic
    // on the same samples and writes the same values, and the kernel is
    // still quicker than the scalar model.
    if (numChannels == 1)
    {
        CircuitChannelModel twin = models[0];
        return StereoCircuitKernel::process (models[0], twin, channels[0], channels[0], numSamples, in);
    }

    for (int c = 0; c < numChannels; ++c)
        models[c].process (channels[c], numSamples, in);
}

} // namespace velmora
