#include "shell/QX_NewFloatParameter.h"

#include <charconv>
#include <cmath>

namespace velmora
{

QX_NewFloatParameter::QX_NewFloatParameter (Owner* owningProcessor, const ParameterSpec& parameterSpec)
    : QX_FloatParameterBase (parameterSpec.id,
                             parameterSpec.label,
                             juce::NormalisableRange<float> (parameterSpec.start, parameterSpec.end),
                             parameterSpec.defaultValue,
                             parameterSpec.unit),
      spec (parameterSpec),
      owner (owningProcessor)
{
}

QX_NewFloatParameter::~QX_NewFloatParameter() = default;

void QX_NewFloatParameter::setValue (float newValue)
{
    // Stored before the owner raises its change flag (ChangeFlag), both with
    // release ordering; the audio thread takes the flag (acquire) and only
    // then reads the values (acquire). Whoever sees the flag raised sees this
    // value, also on weakly ordered processors; a value stored after the
    // audio thread took the flag raises the flag again for its next block.
    value.store (newValue, std::memory_order_release);

    if (owner == nullptr)
        return;

    if (spec.kind == ParameterKind::powerSwitch)
        owner->setPowerFadeTarget (newValue);

    owner->markParametersChanged();
}

int QX_NewFloatParameter::getNumSteps() const
{
    return spec.kind == ParameterKind::modeSwitch ? 2 : juce::AudioProcessor::getDefaultNumParameterSteps();
}

bool QX_NewFloatParameter::isDiscrete() const
{
    return spec.kind == ParameterKind::modeSwitch;
}

juce::String QX_NewFloatParameter::getText (float normalisedValue, int) const
{
    if (spec.isSwitch())
        return normalisedValue >= 0.5f ? "On" : "Off";

    return juce::String (spec.real (normalisedValue), 1) + " " + unitSuffix;
}

std::optional<float> QX_NewFloatParameter::valueForTypedText (const juce::String& text) const
{
    const auto trimmed = text.trim();
    if (spec.isSwitch())
    {
        if (trimmed.equalsIgnoreCase ("on"))
            return 1.0f;
        if (trimmed.equalsIgnoreCase ("off"))
            return 0.0f;
    }

    // The number as a whole ("1e2" is 100, "-20" is minus twenty), then at most the unit.
    const auto utf8 = trimmed.toStdString();
    const auto* first = utf8.data();
    const auto* last = first + utf8.size();
    if (first != last && *first == '+')
        ++first;
    double real = 0.0;
    const auto [end, error] = std::from_chars (first, last, real, std::chars_format::general);
    if (first == last || error != std::errc() || ! std::isfinite (real))
        return std::nullopt;

    const auto rest = juce::String (juce::CharPointer_UTF8 (end)).trim();
    if (rest.isNotEmpty() && ! rest.equalsIgnoreCase (unitSuffix))
        return std::nullopt;

    return spec.normalised (real);
}

float QX_NewFloatParameter::getValueForText (const juce::String& text) const
{
    return valueForTypedText (text).value_or (getValue());
}

bool QX_NewFloatParameter::isMetaParameter() const
{
    return false;
}

} // namespace velmora
