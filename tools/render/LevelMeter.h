#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{

/** Peak and RMS level over all channels of a signal that arrives block by block. */
class LevelMeter
{
public:
    void add (const juce::AudioBuffer<float>& block);

    /** "peak -12.2 dBFS, RMS -26.2 dBFS" */
    juce::String text() const;

private:
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    juce::int64 samples = 0;  // over all channels
    juce::int64 nonFinite = 0; // NaN and infinities, left out of the figures
};

} // namespace velmora
