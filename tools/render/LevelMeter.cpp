#include "render/LevelMeter.h"

#include <cmath>

namespace velmora
{

void LevelMeter::add (const juce::AudioBuffer<float>& block)
{
    for (int c = 0; c < block.getNumChannels(); ++c)
    {
        const auto* data = block.getReadPointer (c);
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            // A NaN or an infinity would turn every figure into nonsense
            // (the RMS of a file with one NaN read as silence): they are
            // counted apart, as the plug-in takes them as silence.
            if (! std::isfinite (data[i]))
            {
                ++nonFinite;
                continue;
            }
            peak = std::max (peak, std::abs (data[i]));
            sumOfSquares += (double) data[i] * data[i];
        }
    }
    samples += (juce::int64) block.getNumChannels() * block.getNumSamples();
}

juce::String LevelMeter::text() const
{
    const auto rms = (float) std::sqrt (sumOfSquares / (double) std::max<juce::int64> (1, samples));
    auto text = "peak " + juce::String (juce::Decibels::gainToDecibels (peak, -150.0f), 1) + " dBFS, RMS "
              + juce::String (juce::Decibels::gainToDecibels (rms, -150.0f), 1) + " dBFS";
    if (nonFinite > 0)
        text << ", " << juce::String (nonFinite) << " samples not finite (taken as silence)";
    return text;
}

} // namespace velmora
