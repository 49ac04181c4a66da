#pragma once

namespace velmora
{

/** Keyed noise gate with a 3 ms hold in both directions and a closing time
    that adapts to the key's crest factor: a steady tone closes slowly, a
    noisy key quickly. Its dynamic state is never reset. */
class NoiseGate
{
public:
    static constexpr float initialThreshold = 3.1622778e-05f; // -90 dB
    static constexpr double holdMs = 3.0;
    static constexpr double crestWindowMs = 200.0;
    static constexpr float openMs = 3.0f;

    /** Threshold in dB for the "COMP" knob c (0..1): -100 dB at 0, -10 dB at 1. */
    static float thresholdFor (float c);

    /** Rate-dependent constants only; envelope, gain and counters carry on. */
    void configureGate (double hostRate);

    float process (float key, float sample) noexcept;

    /** process() for n samples in place, keyed by keys[i]. The state is held
        in locals for the run, so the per-sample recursions stay in registers. */
    void process (const float* keys, float* samples, int n) noexcept;

    double sampleRate = 44100.0;
    float threshold = initialThreshold;
    float holdSamples = 0.0f;
    int closeCount = 0;
    int openCount = 0;
    float envelope = 0.0f;
    float gain = 0.0f;
    float crestCoef = 0.0f;
    float peakSquare = 0.0f;
    float meanSquare = 1.0f;
    float closeCoef = 0.0f;
    float openCoef = 0.0f;

private:
    float coefficientFor (float milliseconds) const noexcept;
};

} // namespace velmora
