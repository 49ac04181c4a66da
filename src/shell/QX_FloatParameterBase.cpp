/*
 * Implements the shared base of the plug-in's float parameters. The constructor registers the id
 * at version 1, with the suffix as JUCE's label. It also keeps the real-unit default, the name,
 * the suffix and the range. getValue reads the atomic normalised value, and getDefaultValue maps
 * the real default through the range.
 */
#include "shell/QX_FloatParameterBase.h"

namespace velmora
{

QX_FloatParameterBase::QX_FloatParameterBase (const juce::String& parameterId,
                                              const juce::String& parameterName,
                                              juce::NormalisableRange<float> realRange,
                                              float defaultRealValue,
                                              const juce::String& suffix)
    : juce::AudioProcessorParameterWithID (juce::ParameterID { parameterId, 1 },
                                           parameterName,
                                           juce::AudioProcessorParameterWithIDAttributes().withLabel (suffix)),
      defaultValue (defaultRealValue),
      displayName (parameterName),
      unitSuffix (suffix),
      range (realRange)
{
}

float QX_FloatParameterBase::getValue() const
{
    return value.load (std::memory_order_acquire);
}

float QX_FloatParameterBase::getDefaultValue() const
{
    // Clamped, so a default outside the range still gives a valid normalised value; a 0..10 range
    // with default 5 gives 0.5.
    return juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (defaultValue));
}

juce::String QX_FloatParameterBase::getName (int) const
{
    // Hosts pass short limits; the whole name is still the clearer answer.
    return displayName;
}

juce::String QX_FloatParameterBase::getLabel() const
{
    // Units appear inside the value text only.
    return {};
}

} // namespace velmora
