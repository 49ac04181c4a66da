#pragma once

#include <juce_graphics/juce_graphics.h>
#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{

/** A picture of what the pedal did: input and output waveforms above their
    long-term spectra, written as a PNG. */
class SignalPlot
{
public:
    static bool write (const juce::File& file,
                       const juce::AudioBuffer<float>& input,
                       const juce::AudioBuffer<float>& output,
                       double sampleRate,
                       const juce::String& title);

private:
    static void drawWaveform (juce::Graphics& g, juce::Rectangle<float> area, const juce::AudioBuffer<float>& signal, juce::Colour colour);
    static std::vector<float> spectrumDb (const juce::AudioBuffer<float>& signal);
    static void drawSpectra (juce::Graphics& g, juce::Rectangle<float> area, const std::vector<float>& in,
                             const std::vector<float>& out, double sampleRate);
};

} // namespace velmora
