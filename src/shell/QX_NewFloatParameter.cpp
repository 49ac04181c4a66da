#include "shell/QX_NewFloatParameter.h"

namespace velmora
{

QX_NewFloatParameter::QX_NewFloatParameter (Owner* owningProcessor, const ParameterSpec& spec)
    : QX_FloatParameterBase (spec.id,
                             spec.displayName,
                             juce::NormalisableRange<float> (spec.start, spec.end),
                             spec.defaultValue,
                             spec.unitSuffix),
      owner (owningProcessor),
      isPower (paramID == "POWER"),
      isHQ (paramID == "HQ")
{
}

QX_NewFloatParameter::~QX_NewFloatParameter() = default;

void QX_NewFloatParameter::setValue (float newValue)
{
    // Stored unclamped: hosts and state documents may deliver values outside 0..1.
    value.store (newValue, std::memory_order_relaxed);

    if (owner == nullptr)
        return;

    if (isPower)
        owner->setPowerFadeTarget (newValue);

    owner->markParametersChanged();
}

int QX_NewFloatParameter::getNumSteps() const
{
    return isHQ ? 2 : juce::AudioProcessor::getDefaultNumParameterSteps();
}

bool QX_NewFloatParameter::isDiscrete() const
{
    return isHQ;
}

bool QX_NewFloatParameter::isSwitch() const
{
    return isHQ || isPower;
}

juce::String QX_NewFloatParameter::getText (float normalisedValue, int) const
{
    if (isSwitch())
        return normalisedValue >= 0.5f ? "On" : "Off";

    const auto real = range.start + normalisedValue * (range.end - range.start);
    return juce::String (real, 1) + " " + unitSuffix;
}

float QX_NewFloatParameter::getValueForText (const juce::String& text) const
{
    if (isSwitch())
    {
        const auto word = text.trim();
        if (word.equalsIgnoreCase ("on"))
            return 1.0f;
        if (word.equalsIgnoreCase ("off"))
            return 0.0f;
    }

    // The leading number of the text, read as a real value (0 when there is none).
    const auto real = text.trimStart().getFloatValue();
    return juce::jlimit (0.0f, 1.0f, (real - range.start) / (range.end - range.start));
}

bool QX_NewFloatParameter::isMetaParameter() const
{
    return false;
}

} // namespace velmora
