#pragma once

#include "shell/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace velmora
{

/** The value a --set gives a parameter. A bare number is a normalised value
    from 0 to 1; a number with the parameter's unit ("75%", "-6 dB"), or On
    and Off for a switch, is read by the parameter's own text conversion, as
    typed text in the editor is. Any other text is refused, never read as 0. */
class ParameterValueText
{
public:
    static std::optional<float> normalised (const ParameterSpec& spec, const juce::String& text, juce::String& error);

    /** The parameter with this ID, or null. */
    static const ParameterSpec* specFor (const juce::String& id);

private:
    static bool hasUnitForm (const ParameterSpec& spec, const juce::String& text);
    static juce::String examplesFor (const ParameterSpec& spec);
};

} // namespace velmora
