#pragma once

#include "render/SignalSummary.h"

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** A picture of what the pedal did: input and output waveforms above their
    long-term spectra, as a PNG. */
class SignalPlot
{
public:
    /** Columns of the waveforms, one per pixel. */
    static constexpr int waveformColumns = 1280;

    static bool write (juce::OutputStream& stream,
                       const SignalSummary& input,
                       const SignalSummary& output,
                       double sampleRate,
                       const juce::String& title);

private:
    static void drawWaveform (juce::Graphics& g, juce::Rectangle<float> area, const SignalSummary& signal, juce::Colour colour);
    static void drawSpectra (juce::Graphics& g, juce::Rectangle<float> area, const std::vector<float>& in,
                             const std::vector<float>& out, double sampleRate);
};

} // namespace velmora
