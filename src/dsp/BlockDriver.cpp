#include "dsp/BlockDriver.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>
#include <algorithm>
#include <cmath>

namespace velmora
{

namespace
{
constexpr double potScale = 0.007000000000000006; // 1 - 0.993

float decibelsToGain (float db)
{
    return std::pow (10.0f, db * 0.05f);
}

/** The largest input taken as it is: +60 dBFS, far above any real signal.
    A broken upstream plug-in or file can send 1e30, which no circuit turns
    into anything but a level that destroys speakers. */
constexpr float inputLimit = 1024.0f;

/** Copies the input into the dry buffer and returns its peak. Upstream
    plug-ins do emit NaN and infinities, and one of them would stay in every
    filter it reaches, so such samples enter as silence, on the wet and the
    dry path alike; absurd levels are limited. */
float takeFiniteInput (float* samples, float* dry, int numSamples) noexcept
{
    float peak = 0.0f;
    for (int n = 0; n < numSamples; ++n)
    {
        const float x = std::isfinite (samples[n]) ? std::clamp (samples[n], -inputLimit, inputLimit) : 0.0f;
        samples[n] = x;
        dry[n] = x;
        peak = std::max (peak, std::abs (x));
    }
    return peak;
}

float peakOf (const float* samples, int numSamples) noexcept
{
    float peak = 0.0f;
    for (int n = 0; n < numSamples; ++n)
        peak = std::max (peak, std::abs (samples[n]));
    return peak;
}

void silenceNonFinite (float* samples, int numSamples) noexcept
{
    for (int n = 0; n < numSamples; ++n)
        if (! std::isfinite (samples[n]))
            samples[n] = 0.0f;
}
} // namespace

BlockDriver::BlockDriver() = default;

void BlockDriver::prepareBuffers (int maximumBlock)
{
    maximumBlockSize = std::max (1, maximumBlock);
    for (auto& channel : dryBuffer)
        channel.assign ((std::size_t) maximumBlockSize, 0.0f);
    oversampler.prepare (maximumBlockSize);
    hostBypass.prepare ((int) std::lround (oversampler.latency()));
    sleep.wake();
}

void BlockDriver::prepareCircuit (double rate)
{
    hostRate = rate;
    const double hq = rate * HQOversampler::factor;
    hostRateCoefficients = CircuitCoefficients::forRate (rate);
    hqCoefficients = CircuitCoefficients::forRate (hq);
    clipperTables.prepare (hqActive ? hq : rate, hqActive ? rate : hq);

    for (auto& line : dryDelay)
        line.reserve ((int) (10.0 * hq * 0.001) + 1);

    applyProcessingRate();
    hostBypass.configure (rate);
    circuitPrepared = true;
}

void BlockDriver::applyProcessingRate() noexcept
{
    const double x = processingRate();
    const auto& coefficients = hqActive ? hqCoefficients : hostRateCoefficients;

    for (auto& model : models)
        model.prepare (coefficients, clipperTables.current(), clipperTables.current(), x);
    for (auto& line : dryDelay)
        line.configure (x);

    mixFade.restart (hostRate);
    powerFade.restart (hostRate);
    sleep.configure (hostRate);

    for (std::size_t c = 0; c < gates.size(); ++c)
    {
        gates[c].configureGate (hostRate);
        keyFilters[c].configure (hostRate);
    }
}

void BlockDriver::switchQuality (bool on) noexcept
{
    hqActive = on;
    oversampler.reset();
    clipperTables.toggle();
    applyProcessingRate();
}

void BlockDriver::updateParameters (const DriverParameters& p, bool parametersChanged) noexcept
{
    if (const bool on = p.hq >= 0.5f; on != hqActive)
        switchQuality (on);

    if (! parametersChanged)
        return;

    // Any value may change what comes out, if only by moving the model's rest point.
    sleep.wake();

    circuitInputs.toneTarget = (double) (1.0f - p.tonelo) * potScale;
    circuitInputs.levelTarget = (double) (1.0f - p.level) * potScale;
    circuitInputs.sustainTarget = (double) ((1.0f - p.dist) * 0.95f) * potScale;
    circuitInputs.inputGain = decibelsToGain (p.inputGainDb);
    circuitInputs.outputGain = decibelsToGain (p.outputGainDb);

    gateEnabled = p.comp > 0.001f;
    const float threshold = NoiseGate::thresholdFor (p.comp);
    for (auto& g : gates)
        g.threshold = threshold;

    if (mixFade.target != p.mix)
        mixFade.target = p.mix;
}

void BlockDriver::reset() noexcept
{
    oversampler.reset();
    sleep.wake();
}

int BlockDriver::reportedLatency() const noexcept
{
    return hqActive ? (int) std::lround (oversampler.latency()) : 0;
}

void BlockDriver::process (float* const* channels,
                           int numChannels,
                           int totalIn,
                           int totalOut,
                           int numSamples,
                           bool inputIsSilent,
                           float powerTarget) noexcept
{
    numChannels = std::min (numChannels, maxChannels);

    // A host that calls before any preparation gets its audio back untouched.
    if (numChannels <= 0 || ! circuitPrepared)
        return;

    if (powerFade.target != powerTarget)
    {
        powerFade.target = powerTarget;
        sleep.wake();
    }
    const bool stereo = totalIn == 2 && totalOut == 2 && numChannels == 2;

    // Hosts may exceed the prepared block size; work through such blocks in pieces.
    for (int offset = 0; offset < numSamples; offset += maximumBlockSize)
        processChunk (channels, numChannels, stereo, offset, std::min (maximumBlockSize, numSamples - offset), inputIsSilent);
}

void BlockDriver::processChunk (float* const* channels, int numChannels, bool stereo, int offset, int numSamples, bool inputIsSilent) noexcept
{
    std::array<float*, maxChannels> chunk {};
    float inputPeak = 0.0f;
    for (int c = 0; c < numChannels; ++c)
    {
        chunk[(std::size_t) c] = channels[c] + offset;
        auto* dry = dryBuffer[(std::size_t) c].data();
        if (inputIsSilent)
            std::fill (dry, dry + numSamples, 0.0f);
        else
            inputPeak = std::max (inputPeak, takeFiniteInput (chunk[(std::size_t) c], dry, numSamples));
    }

    runModel (chunk.data(), numChannels, stereo, numSamples, inputIsSilent || SleepState::isSilentInput (inputPeak));

    // Last, after the gate: the host's bypass passes the input as it came in.
    const std::array<const float*, maxChannels> dry { dryBuffer[0].data(), dryBuffer[1].data() };
    hostBypass.process (chunk.data(), dry.data(), numChannels, numSamples, reportedLatency());
}

void BlockDriver::runModel (float* const* chunk, int numChannels, bool stereo, int numSamples, bool inputSilent) noexcept
{
    if (sleep.isAsleep())
    {
        if (inputSilent)
        {
            for (int c = 0; c < numChannels; ++c)
                std::fill (chunk[c], chunk[c] + numSamples, 0.0f);
            return;
        }
        sleep.wake(); // and run this block from its first sample, from the state the model was left in
    }

    const int processed = stereo ? 2 : 1;
    wetPass (chunk, processed, numSamples);

    for (int c = processed; c < numChannels; ++c)
        std::copy (chunk[0], chunk[0] + numSamples, chunk[c]);

    const float mixBefore = mixFade.state, powerBefore = powerFade.state;
    blend (chunk, processed, numSamples);
    const bool fadesHeld = mixFade.state == mixBefore && powerFade.state == powerBefore;

    // Judged before the gate: a closed gate hides a model that is still
    // ringing, and would let it through again when it opens.
    if (sleepAllowed)
        considerSleep (chunk, processed, numSamples, inputSilent, fadesHeld);

    if (gateEnabled)
        gate (chunk, processed, numSamples);
}

void BlockDriver::considerSleep (float* const* channels, int numChannels, int numSamples, bool inputSilent, bool fadesHeld) noexcept
{
    float ungatedPeak = 0.0f;
    if (inputSilent)
        for (int c = 0; c < numChannels; ++c)
            ungatedPeak = std::max (ungatedPeak, peakOf (channels[c], numSamples));

    // A fade that held still for a whole block has reached the point its
    // rounding keeps it at (a monotone step cannot cycle), so leaving it
    // there is what running it would do; the same goes for a gate at rest.
    bool settled = fadesHeld;
    if (gateEnabled)
        for (int c = 0; c < numChannels; ++c)
            settled = settled && gates[(std::size_t) c].isAtRest();

    sleep.afterProcessedBlock (numSamples, inputSilent, ungatedPeak, settled);
}

void BlockDriver::wetPass (float* const* channels, int numWetChannels, int numSamples) noexcept
{
    juce::ScopedNoDenormals noDenormals;

    if (! hqActive)
    {
        runCircuit (channels, numWetChannels, numSamples);
        return;
    }

    // An oversampler that was never prepared leaves the block as it came in.
    if (! oversampler.isPrepared())
        return;

    bool restarted = false;
    oversampler.run (channels, numWetChannels, numSamples, [this, &restarted] (float* const* up, int numUpChannels, int numUpSamples)
    {
        restarted = runCircuit (up, numUpChannels, numUpSamples);
    });

    // Whatever overflowed in the circuit may have come from, or reached, the
    // oversampler's filters as well: they restart with it.
    if (restarted)
        oversampler.reset();
}

bool BlockDriver::runCircuit (float* const* channels, int numWetChannels, int numSamples) noexcept
{
    CircuitChannelModel::processChannels (models.data(), channels, numWetChannels, numSamples, circuitInputs);

    // A finite input can still overflow the circuit (a sample near the float
    // limit times the input gain). A channel whose state went non-finite
    // restarts from silence here, in the block where it happened, and the
    // samples it spoilt are silenced.
    bool restarted = false;
    for (int c = 0; c < numWetChannels; ++c)
        if (! models[(std::size_t) c].hasFiniteState())
        {
            models[(std::size_t) c].clearState();
            silenceNonFinite (channels[c], numSamples);
            restarted = true;
        }
    return restarted;
}

void BlockDriver::blend (float* const* channels, int numBlendChannels, int numSamples) noexcept
{
    // The fades are stepped first, the dry signal lined up next, and the
    // blend then runs as plain loops the compiler vectorises; each sample
    // sees the same arithmetic as when everything was done sample by sample.
    constexpr int stretch = 64;
    std::array<float, stretch> mix {}, power {};
    std::array<std::array<float, stretch>, maxChannels> aligned {};
    const float latency = oversampler.latency();

    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = std::min (stretch, numSamples - start);
        for (int i = 0; i < n; ++i)
        {
            mix[(std::size_t) i] = mixFade.state = mixFade.target * mixFade.oneMinusCoef + mixFade.state * mixFade.coef;
            power[(std::size_t) i] = powerFade.state = powerFade.state * powerFade.coef + powerFade.target * powerFade.oneMinusCoef;
        }

        for (int c = 0; c < numBlendChannels; ++c)
        {
            const float* dryIn = dryBuffer[(std::size_t) c].data() + start;
            const float* dry = dryIn;
            auto& line = dryDelay[(std::size_t) c];
            if (hqActive)
            {
                line.readAndWriteBlock (dryIn, aligned[(std::size_t) c].data(), n, latency);
                dry = aligned[(std::size_t) c].data();
            }
            else
            {
                line.writeBlock (dryIn, n);
            }

            float* out = channels[c] + start;
            for (int i = 0; i < n; ++i)
            {
                const float blended = dry[i] * (1.0f - mix[(std::size_t) i]) + out[i] * mix[(std::size_t) i];
                out[i] = dry[i] * (1.0f - power[(std::size_t) i]) + blended * power[(std::size_t) i];
            }
        }
    }
}

void BlockDriver::gate (float* const* channels, int numGateChannels, int numSamples) noexcept
{
    // Each channel is keyed by its own dry input; a stereo pair runs side by side.
    if (numGateChannels == 2)
    {
        const std::array<const float*, 2> dry { dryBuffer[0].data(), dryBuffer[1].data() };
        NoiseGate::processPair (gates.data(), keyFilters.data(), dry.data(), channels, numSamples);
    }
    else
    {
        gates[0].process (keyFilters[0], dryBuffer[0].data(), channels[0], numSamples);
    }
}

} // namespace velmora
