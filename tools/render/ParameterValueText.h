#pragma once

#include "shell/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace velmora
{

/** The value a --set gives a parameter, by one rule for every form. A knob
    takes a bare number as a normalised value from 0 to 1, or a number with
    its unit ("75%", "-6 dB") read by the parameter's own text conversion, as
    typed text in the editor is; either way a value outside the parameter's
    range is refused with the range named, never clamped. A switch takes
    exactly On, Off (in any letter case), 1 or 0. Any other text is refused,
    never read as 0. */
class ParameterValueText
{
public:
    static std::optional<float> normalised (const ParameterSpec& spec, const juce::String& text, juce::String& error);

    /** The parameter with this ID, or null. */
    static const ParameterSpec* specFor (const juce::String& id);

private:
    /** The real value of "<number><unit>" in this knob's unit, or nothing. */
    static std::optional<double> realWithUnit (const ParameterSpec& spec, const juce::String& text);
    static juce::String rangeOf (const ParameterSpec& spec);
};

} // namespace velmora
