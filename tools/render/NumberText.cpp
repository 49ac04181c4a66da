/*
 * Reads numbers with std::from_chars, which does not depend on the locale. A value is accepted
 * only when every character after trimming is consumed.
 */
#include "render/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace velmora
{

std::optional<double> NumberText::real (const juce::String& text)
{
    auto digits = text.trim().toStdString();
    // from_chars takes no leading '+', and would read "+-1" as -1 once it is dropped.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-')
        digits.erase (0, 1);

    double value = 0.0;
    const auto* end = digits.data() + digits.size();
    const auto [stop, problem] = std::from_chars (digits.data(), end, value, std::chars_format::general);
    // Refuses empty text, partial reads such as "12abc", and overflow (result_out_of_range).
    // isfinite also refuses the "inf" and "nan" that from_chars accepts.
    if (digits.empty() || problem != std::errc() || stop != end || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> NumberText::whole (const juce::String& text)
{
    const auto digits = text.trim().toStdString();
    // Only digits pass, so "-1", "+5" and "1 2" are refused before parsing. A value above
    // 18446744073709551615 still fails in from_chars with result_out_of_range.
    if (digits.empty() || ! juce::String (digits).containsOnly ("0123456789"))
        return std::nullopt;

    std::uint64_t value = 0;
    const auto* end = digits.data() + digits.size();
    const auto [stop, problem] = std::from_chars (digits.data(), end, value);
    if (problem != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace velmora
