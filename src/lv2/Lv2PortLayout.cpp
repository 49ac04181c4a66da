#include "lv2/Lv2PortLayout.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace velmora
{

namespace
{
/** The decimal number a port's float stands for: the shortest one that
    reads back as that float. A host holds "39.4 %" as 39.40000153...; a
    VST3 host computes with 39.4 itself, as the plug-in does with typed
    text, so the port is read as 39.4 to give the DSP the same float. */
double decimalValueOf (float portValue) noexcept
{
    char text[32];
    const auto written = std::to_chars (text, text + sizeof text, portValue);
    double value = portValue;
    if (written.ec == std::errc())
        std::from_chars (text, written.ptr, value);
    return value;
}
} // namespace

int Lv2PortLayout::parameterAt (uint32_t port) noexcept
{
    return port >= firstParameter && port < enabled ? (int) (port - firstParameter) : -1;
}

float Lv2PortLayout::normalisedFromPort (int parameterIndex, float portValue) noexcept
{
    const auto& spec = ParameterTable::specs()[(size_t) parameterIndex];
    if (spec.isSwitch())
        return portValue > 0.0f ? 1.0f : 0.0f;
    return spec.normalised (decimalValueOf (portValue));
}

float Lv2PortLayout::portFromNormalised (int parameterIndex, float normalised) noexcept
{
    const auto& spec = ParameterTable::specs()[(size_t) parameterIndex];
    if (spec.isSwitch())
        return normalised >= 0.5f ? 1.0f : 0.0f;
    // A port's value stays within its range, whatever a state document set.
    return spec.real (std::clamp (normalised, 0.0f, 1.0f));
}

const char* Lv2PortLayout::unitOf (const ParameterSpec& spec) noexcept
{
    if (std::strcmp (spec.unit, "%") == 0)
        return "units:pc";
    if (std::strcmp (spec.unit, "dB") == 0)
        return "units:db";
    return nullptr;
}

} // namespace velmora
