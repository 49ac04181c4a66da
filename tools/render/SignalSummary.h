#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace velmora
{

/** What the plot shows of a signal, gathered block by block so the signal
    itself is never held: the lowest and highest sample of the first channel
    in each waveform column, and its long-term power spectrum (Hann-windowed
    frames, half overlapping). */
class SignalSummary
{
public:
    static constexpr int fftOrder = 13;
    static constexpr int fftSize = 1 << fftOrder;

    /** The signal's total length must be known: it sets the samples of each column. */
    SignalSummary (juce::int64 totalLength, int numColumns);

    void add (const juce::AudioBuffer<float>& block);

    /** Lowest and highest sample per column; empty where no sample arrived. */
    const std::vector<juce::Range<float>>& columns() const { return columnRanges; }

    /** Power per FFT bin in dB, fftSize / 2 + 1 bins. */
    std::vector<float> spectrumDb() const;

private:
    juce::int64 columnStart (int column) const;
    juce::int64 columnEnd (int column) const;
    void addToColumns (const float* samples, int numSamples);
    void addToSpectrum (const float* samples, int numSamples);

    juce::int64 length;
    juce::int64 received = 0;
    std::vector<juce::Range<float>> columnRanges;
    std::vector<bool> columnSeen;
    std::vector<float> pending;  // samples from the start of the next spectrum frame
    std::vector<double> power;
    int frames = 0;
};

} // namespace velmora
