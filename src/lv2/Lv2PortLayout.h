#pragma once

#include "shell/ParameterTable.h"

#include <cstdint>

namespace velmora
{

/** The LV2 plug-in's ports, in index order: stereo audio in and out, one
    control input per parameter (in parameter order, symbol = parameter ID,
    values in the parameter's real units: 0 to 100 %, -24 to 24 dB, the two
    switches 0 or 1), the host's enable switch and the latency report.
    Everything about a parameter port comes from the parameter table. */
class Lv2PortLayout
{
public:
    static constexpr uint32_t numAudioChannels = 2;
    static constexpr uint32_t firstAudioInput = 0;
    static constexpr uint32_t firstAudioOutput = firstAudioInput + numAudioChannels;
    static constexpr uint32_t firstParameter = firstAudioOutput + numAudioChannels;
    static constexpr uint32_t enabled = firstParameter + ParameterTable::count;
    static constexpr uint32_t latency = enabled + 1;
    static constexpr uint32_t numPorts = latency + 1;

    static constexpr uint32_t parameterPort (int parameterIndex) noexcept { return firstParameter + (uint32_t) parameterIndex; }

    /** The parameter a port controls, or -1 for the other ports. */
    static int parameterAt (uint32_t port) noexcept;

    /** The normalised value a port value stands for. A switch is on above
        0, as LV2 reads its toggled ports; the other ports are converted as
        the parameter converts a typed value, so the same real value reaches
        the DSP as the same float in every format. */
    static float normalisedFromPort (int parameterIndex, float portValue) noexcept;

    /** The port value a normalised value shows as: a switch is 1 from 0.5 on, as its text says "On". */
    static float portFromNormalised (int parameterIndex, float normalised) noexcept;

    /** The LV2 unit of a parameter's unit suffix, as a prefixed name ("units:pc"), or null. */
    static const char* unitOf (const ParameterSpec& spec) noexcept;
};

} // namespace velmora
