/*
 * Builds a picture-sized summary of a signal from blocks of audio without holding the signal. add
 * clips each block to the declared length and feeds its first channel to two paths: a min/max
 * range per waveform column and a power sum per FFT bin over half-overlapping Hann frames. Between
 * calls, only fewer than fftSize samples wait in pending. spectrumDb then turns the sums into an
 * averaged level in dB.
 */
#include "render/SignalSummary.h"

#include <juce_dsp/juce_dsp.h>

namespace velmora
{

SignalSummary::SignalSummary (juce::int64 totalLength, int numColumns)
    : length (totalLength),
      columnRanges ((size_t) numColumns),
      columnSeen ((size_t) numColumns, false),
      power (fftSize / 2 + 1, 0.0)
{
}

// Column x covers [x * length / columns, (x + 1) * length / columns), at least one sample.
juce::int64 SignalSummary::columnStart (int column) const
{
    // Integer division spreads the samples over the columns. With 1000 samples and 1280 columns,
    // columns 0 and 1 both start at 0, and columnEnd widens each to at least one sample, so one
    // sample can feed several columns.
    return (juce::int64) column * length / (juce::int64) columnRanges.size();
}

juce::int64 SignalSummary::columnEnd (int column) const
{
    return std::min (length, std::max (columnStart (column) + 1, columnStart (column + 1)));
}

void SignalSummary::addToColumns (const float* samples, int numSamples)
{
    const auto blockEnd = received + numSamples;
    const int columns = (int) columnRanges.size();

    // The first column that can hold a sample of this block, then on while columns start inside it.
    int column = (int) std::min<juce::int64> (columns - 1, received * columns / std::max<juce::int64> (1, length));
    while (column > 0 && columnEnd (column - 1) > received)
        --column;

    for (; column < columns && columnStart (column) < blockEnd; ++column)
    {
        const auto from = std::max (received, columnStart (column));
        const auto to = std::min (blockEnd, columnEnd (column));
        if (to <= from)
            continue;

        const auto range = juce::FloatVectorOperations::findMinAndMax (samples + (from - received), (int) (to - from));
        // A column that spans a block boundary merges its new range with the one from earlier
        // blocks.
        columnRanges[(size_t) column] = columnSeen[(size_t) column] ? columnRanges[(size_t) column].getUnionWith (range) : range;
        columnSeen[(size_t) column] = true;
    }
}

void SignalSummary::addToSpectrum (const float* samples, int numSamples)
{
    // These are static, so every summary shares them. Order 13 gives 8192 points.
    static juce::dsp::FFT fft (fftOrder);
    static juce::dsp::WindowingFunction<float> window (fftSize, juce::dsp::WindowingFunction<float>::hann, false);

    pending.insert (pending.end(), samples, samples + numSamples);
    // The frequency-only transform works in place and needs twice fftSize floats.
    std::vector<float> frame (fftSize * 2);

    size_t start = 0;
    // Frames advance by half a frame, so most samples land in two frames, and frames counts every
    // one.
    for (; start + fftSize <= pending.size(); start += fftSize / 2, ++frames)
    {
        std::fill (frame.begin(), frame.end(), 0.0f);
        std::copy_n (pending.begin() + (std::ptrdiff_t) start, fftSize, frame.begin());
        window.multiplyWithWindowingTable (frame.data(), fftSize);
        fft.performFrequencyOnlyForwardTransform (frame.data());
        for (size_t k = 0; k < power.size(); ++k)
            power[k] += (double) frame[k] * frame[k];
    }
    // Keeps only the samples from the next frame's start onward.
    pending.erase (pending.begin(), pending.begin() + (std::ptrdiff_t) start);
}

void SignalSummary::add (const juce::AudioBuffer<float>& block)
{
    // Samples beyond the declared length are ignored, and once it is reached add does nothing.
    const int numSamples = (int) std::min<juce::int64> (block.getNumSamples(), length - received);
    if (numSamples <= 0)
        return;

    addToColumns (block.getReadPointer (0), numSamples);
    addToSpectrum (block.getReadPointer (0), numSamples);
    // received advances only after both paths have used its old value as the block's position.
    received += numSamples;
}

std::vector<float> SignalSummary::spectrumDb() const
{
    std::vector<float> db (power.size());
    // Averages over frames and divides by (fftSize / 4)^2. With the Hann window's 0.5 gain, a
    // full-scale sine gives a bin magnitude near fftSize / 4, so it reads near 0 dB. With no
    // frames, the sums are zero.
    const double norm = frames > 0 ? 1.0 / (frames * (fftSize / 4.0) * (fftSize / 4.0)) : 1.0;
    for (size_t k = 0; k < db.size(); ++k)
        db[k] = (float) (10.0 * std::log10 (power[k] * norm + 1e-14));
    return db;
}

} // namespace velmora
