#include "shell/ParameterTable.h"

#include <algorithm>
#include <cstring>

namespace velmora
{

namespace
{
using Kind = ParameterKind;
using Control = EditorControl;
using Dsp = DriverParameters;
constexpr bool takesNormalised = false, takesRealUnits = true;
} // namespace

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
    // id        state key     label          range          default reset unit  kind              random  DSP input            units       editor place
    static const std::array<ParameterSpec, count> table { {
        { "POWER",  "Power",      "Power",         0.0f,   1.0f,   1.0f,   1.0f, "",   Kind::powerSwitch, false, &Dsp::power, takesNormalised, { Control::footswitch, 658, 782, "" } },
        { "DIST",   "Sustain",    "Sustain",       0.0f, 100.0f,  50.0f,  50.0f, "%",  Kind::knob,        true,  &Dsp::dist,  takesNormalised, { Control::pedalKnob, 828, 172, "drive" } },
        { "TONELO", "Tone",       "Tone",          0.0f, 100.0f,  50.0f,  50.0f, "%",  Kind::knob,        true,  &Dsp::tonelo, takesNormalised, { Control::pedalKnob, 618, 172, "tone" } },
        { "LEVEL",  "Volume",     "Volume",        0.0f, 100.0f,  50.0f,  50.0f, "%",  Kind::knob,        true,  &Dsp::level, takesNormalised, { Control::pedalKnob, 398, 172, "level" } },
        { "IGAIN",  "InputGain",  "Input Gain",  -24.0f,  24.0f,   0.0f,   0.0f, "dB", Kind::knob,        false, &Dsp::inputGainDb, takesRealUnits, { Control::smallKnob, 596, 996, "IN" } },
        { "OGAIN",  "OutputGain", "Output Gain", -24.0f,  24.0f,   0.0f,   0.0f, "dB", Kind::knob,        false, &Dsp::outputGainDb, takesRealUnits, { Control::smallKnob, 706, 996, "OUT" } },
        { "MIX",    "Mix",        "Mix",           0.0f, 100.0f, 100.0f, 100.0f, "%",  Kind::knob,        false, &Dsp::mix,   takesNormalised, { Control::smallKnob, 816, 996, "MIX" } },
        { "COMP",   "NoiseGate",  "Noise Gate",    0.0f, 100.0f,   0.0f,   0.0f, "%",  Kind::knob,        false, &Dsp::comp,  takesNormalised, { Control::smallKnob, 486, 996, "GATE" } },
        { "HQ",     "HQ",         "HQ",            0.0f,   1.0f,   0.0f,   0.0f, "",   Kind::modeSwitch,  false, &Dsp::hq,    takesNormalised, { Control::presetBarToggle, 259, 10, "HQ", "Oversampling" } },
    } };
    return table;
}

int ParameterTable::indexOf (const char* id)
{
    for (int i = 0; i < count; ++i)
        if (std::strcmp (specs()[(size_t) i].id, id) == 0)
            return i;
    return -1;
}

} // namespace velmora
