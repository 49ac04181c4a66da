#pragma once

#include <array>

namespace velmora
{

/** What the host and the state document know about one parameter. */
struct ParameterSpec
{
    const char* id;           // host identifier; saved automation depends on it
    const char* displayName;  // shown to the host; without spaces it names the state attribute
    float start;              // real-unit range
    float end;
    float defaultValue;       // real units
    const char* unitSuffix;
    bool isSwitch;            // On/Off text
    bool randomizable;

    /** A real-unit value as a normalised one, limited to 0..1 (NaN stays
        NaN), rounded to float once. Typed text and LV2's control ports both
        convert with it, so the same real value reaches the DSP as the same
        float whichever way it came in. */
    float normalised (double realValue) const noexcept;

    /** The real-unit value of a normalised one (not limited). */
    float real (float normalisedValue) const noexcept;
};

/** The fixed parameter set. The position in the table is the parameter index
    used by the host list, the state document, the lock table and randomize. */
class ParameterTable
{
public:
    enum Index
    {
        power = 0,
        dist,
        tonelo,
        level,
        igain,
        ogain,
        mix,
        comp,
        hq,
        count
    };

    static const std::array<ParameterSpec, count>& specs();
};

} // namespace velmora
