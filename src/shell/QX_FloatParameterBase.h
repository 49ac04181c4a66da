#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace velmora
{

/** Storage shared by the framework's float parameters: the current normalised
    value, its real-unit range and default. */
class QX_FloatParameterBase : public juce::AudioProcessorParameterWithID
{
public:
    QX_FloatParameterBase (const juce::String& parameterId,
                           const juce::String& parameterName,
                           juce::NormalisableRange<float> realRange,
                           float defaultRealValue,
                           const juce::String& suffix);

    /** Read with acquire ordering: see QX_NewFloatParameter::setValue. */
    float getValue() const override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;

    float defaultValue;                // real units
    std::atomic<float> value { 0.0f }; // normalised; written by any thread, read by the audio thread
    juce::String displayName;
    juce::String unitSuffix;
    juce::NormalisableRange<float> range;
};

} // namespace velmora
