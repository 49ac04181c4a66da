#include "shell/ParameterTable.h"

#include <algorithm>

namespace velmora
{

// Both conversions compute in double and round to float once.
float ParameterSpec::normalised (double realValue) const noexcept
{
    return (float) std::clamp ((realValue - start) / ((double) end - start), 0.0, 1.0);
}

float ParameterSpec::real (float normalisedValue) const noexcept
{
    return (float) (start + (double) normalisedValue * ((double) end - start));
}

const std::array<ParameterSpec, ParameterTable::count>& ParameterTable::specs()
{
    static const std::array<ParameterSpec, count> table { {
        { "POWER",  "Power",         0.0f,   1.0f,   1.0f, "",   true,  false },
        { "DIST",   "Sustain",       0.0f, 100.0f,  50.0f, "%",  false, true  },
        { "TONELO", "Tone",          0.0f, 100.0f,  50.0f, "%",  false, true  },
        { "LEVEL",  "Volume",        0.0f, 100.0f,  50.0f, "%",  false, true  },
        { "IGAIN",  "Input Gain",  -24.0f,  24.0f,   0.0f, "dB", false, false },
        { "OGAIN",  "Output Gain", -24.0f,  24.0f,   0.0f, "dB", false, false },
        { "MIX",    "Mix",           0.0f, 100.0f, 100.0f, "%",  false, false },
        { "COMP",   "Noise Gate",    0.0f, 100.0f,   0.0f, "%",  false, false },
        { "HQ",     "HQ",            0.0f,   1.0f,   0.0f, "",   true,  false },
    } };
    return table;
}

} // namespace velmora
