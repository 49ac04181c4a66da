#include "render/ParameterValueText.h"

#include "render/NumberText.h"
#include "shell/QX_NewFloatParameter.h"

namespace velmora
{

const ParameterSpec* ParameterValueText::specFor (const juce::String& id)
{
    for (const auto& spec : ParameterTable::specs())
        if (id == spec.id)
            return &spec;
    return nullptr;
}

bool ParameterValueText::hasUnitForm (const ParameterSpec& spec, const juce::String& text)
{
    if (spec.isSwitch())
        return text.equalsIgnoreCase ("on") || text.equalsIgnoreCase ("off");

    const juce::String unit (spec.unit);
    return unit.isNotEmpty() && text.endsWithIgnoreCase (unit)
        && NumberText::real (text.dropLastCharacters (unit.length())).has_value();
}

juce::String ParameterValueText::examplesFor (const ParameterSpec& spec)
{
    if (spec.isSwitch())
        return "a number from 0 to 1, On or Off";
    return juce::String ("a number from 0 to 1, or a value in ") + spec.unit + " such as \""
         + juce::String (spec.defaultValue, 0) + spec.unit + "\"";
}

std::optional<float> ParameterValueText::normalised (const ParameterSpec& spec, const juce::String& text, juce::String& error)
{
    const auto trimmed = text.trim();

    if (const auto number = NumberText::real (trimmed))
    {
        if (*number < 0.0 || *number > 1.0)
        {
            error = "normalised value " + trimmed + " for " + spec.id
                  + " is outside 0..1 (give units, e.g. \"-6dB\", for real values)";
            return std::nullopt;
        }
        return (float) *number;
    }

    if (! hasUnitForm (spec, trimmed))
    {
        error = "\"" + trimmed + "\" is not a value for " + spec.id + " (" + spec.label + "): give "
              + examplesFor (spec);
        return std::nullopt;
    }

    // Units, clamping and On/Off exactly as the plug-in reads typed text.
    const QX_NewFloatParameter converter (nullptr, spec);
    return converter.valueForTypedText (trimmed);
}

} // namespace velmora
