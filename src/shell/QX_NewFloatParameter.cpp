#include "shell/QX_NewFloatParameter.h"

namespace velmora
{

QX_NewFloatParameter::QX_NewFloatParameter (Owner* owningProcessor, const ParameterSpec& parameterSpec)
    : QX_FloatParameterBase (parameterSpec.id,
                             parameterSpec.displayName,
                             juce::NormalisableRange<float> (parameterSpec.start, parameterSpec.end),
                             parameterSpec.defaultValue,
                             parameterSpec.unitSuffix),
      owner (owningProcessor),
      spec (parameterSpec),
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

    return juce::String (spec.real (normalisedValue), 1) + " " + unitSuffix;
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
    return spec.normalised (text.trimStart().getDoubleValue());
}

bool QX_NewFloatParameter::isMetaParameter() const
{
    return false;
}

} // namespace velmora
