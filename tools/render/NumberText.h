#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

namespace velmora
{

/** Numbers from the command line and from files, taken only when the whole
    text is one number: "0.5.5", "0-9", "12abc", "nan" and "inf" are not. */
class NumberText
{
public:
    /** A finite decimal number such as "0.5", "-6", "+1e-3" (surrounding spaces allowed). */
    static std::optional<double> real (const juce::String& text);

    /** A whole number of decimal digits that fits in 64 bits. */
    static std::optional<std::uint64_t> whole (const juce::String& text);
};

} // namespace velmora
