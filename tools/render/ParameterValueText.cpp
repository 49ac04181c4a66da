/*
 * Turns --set text into a parameter's normalised value. specFor finds the spec by ID in
 * ParameterTable. Switches accept four fixed spellings; knobs accept a bare 0..1 number or a
 * number followed by the spec's unit. Either form is range-checked before conversion, and every
 * error names the ID, the label and the accepted range from rangeOf.
 */
#include "render/ParameterValueText.h"

#include "render/NumberText.h"
#include "shell/QX_NewFloatParameter.h"

#include <cmath>

namespace velmora
{

namespace
{
juce::String numberText (float value)
{
    // Whole values print without decimals and others with two: 20 gives "20", -6.5 gives "-6.50".
    return value == std::floor (value) ? juce::String ((int) value) : juce::String (value, 2);
}
} // namespace

// A linear search with an exact, case-sensitive match, so "dist" does not find DIST.
const ParameterSpec* ParameterValueText::specFor (const juce::String& id)
{
    for (const auto& spec : ParameterTable::specs())
        if (id == spec.id)
            return &spec;
    return nullptr;
}

std::optional<double> ParameterValueText::realWithUnit (const ParameterSpec& spec, const juce::String& text)
{
    const juce::String unit (spec.unit);
    // The unit matches in any letter case. NumberText trims the rest, so "-6 dB" reads as -6.
    if (unit.isEmpty() || ! text.endsWithIgnoreCase (unit))
        return std::nullopt;
    return NumberText::real (text.dropLastCharacters (unit.length()));
}

juce::String ParameterValueText::rangeOf (const ParameterSpec& spec)
{
    if (spec.isSwitch())
        return "On, Off, 1 or 0";
    const juce::String unit (spec.unit);
    return "a number from 0 to 1, or " + numberText (spec.start) + unit + " to " + numberText (spec.end) + unit;
}

std::optional<float> ParameterValueText::normalised (const ParameterSpec& spec, const juce::String& text, juce::String& error)
{
    const auto trimmed = text.trim();
    const auto what = juce::String (spec.id) + " (" + spec.label + ")";

    if (spec.isSwitch())
    {
        // A switch is on or off: no number between, and no other spelling of one.
        if (trimmed.equalsIgnoreCase ("on") || trimmed == "1")
            return 1.0f;
        if (trimmed.equalsIgnoreCase ("off") || trimmed == "0")
            return 0.0f;
        error = "\"" + trimmed + "\" is not a value for " + what + ": a switch takes exactly " + rangeOf (spec);
        return std::nullopt;
    }

    const auto normalisedNumber = NumberText::real (trimmed);
    // A bare number is tried first, so the unit form is read only when the text is not a plain
    // number.
    const auto real = normalisedNumber ? std::nullopt : realWithUnit (spec, trimmed);
    if (! normalisedNumber && ! real)
    {
        error = "\"" + trimmed + "\" is not a value for " + what + ": give " + rangeOf (spec);
        return std::nullopt;
    }

    // Outside the range is refused in either form: clamping would render another value than the one asked for.
    const bool outside = normalisedNumber ? (*normalisedNumber < 0.0 || *normalisedNumber > 1.0)
                                          : (*real < (double) spec.start || *real > (double) spec.end);
    // Example: "1.5" is refused as a normalised value even when 1.5 lies inside the knob's real
    // range, while "150%" is compared with spec.start..spec.end.
    if (outside)
    {
        error = "\"" + trimmed + "\" is outside the range of " + what + ": give " + rangeOf (spec);
        return std::nullopt;
    }

    if (normalisedNumber)
        return (float) *normalisedNumber;

    // Units exactly as the plug-in reads typed text.
    const QX_NewFloatParameter converter (nullptr, spec);
    // The text is passed with its unit still attached, as typed text would be.
    return converter.valueForTypedText (trimmed);
}

} // namespace velmora
