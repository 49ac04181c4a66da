#include "shell/ParameterTable.h"

#include <cstring>

namespace velmora
{

namespace
{
using Kind = ParameterKind;
using Control = EditorControl;
using Dsp = DriverParameters;
constexpr bool normalised = false, realUnits = true;
} // namespace

const std::array<ParameterSpec, ParameterTable::count>& ParameterTable::specs()
{
    // id        state key     label          range          default reset unit  kind              random  DSP input            units       editor place
    static const std::array<ParameterSpec, count> table { {
        { "POWER",  "Power",      "Power",         0.0f,   1.0f,   1.0f,   1.0f, "",   Kind::powerSwitch, false, &Dsp::power, normalised, { Control::footswitch, 658, 782, "" } },
        { "DIST",   "Sustain",    "Sustain",       0.0f, 100.0f,  50.0f,  50.0f, "%",  Kind::knob,        true,  &Dsp::dist,  normalised, { Control::pedalKnob, 828, 172, "drive" } },
        { "TONELO", "Tone",       "Tone",          0.0f, 100.0f,  50.0f,  50.0f, "%",  Kind::knob,        true,  &Dsp::tonelo, normalised, { Control::pedalKnob, 618, 172, "tone" } },
        { "LEVEL",  "Volume",     "Volume",        0.0f, 100.0f,  50.0f,  50.0f, "%",  Kind::knob,        true,  &Dsp::level, normalised, { Control::pedalKnob, 398, 172, "level" } },
        { "IGAIN",  "InputGain",  "Input Gain",  -24.0f,  24.0f,   0.0f,   0.0f, "dB", Kind::knob,        false, &Dsp::inputGainDb, realUnits, { Control::smallKnob, 596, 996, "IN" } },
        { "OGAIN",  "OutputGain", "Output Gain", -24.0f,  24.0f,   0.0f,   0.0f, "dB", Kind::knob,        false, &Dsp::outputGainDb, realUnits, { Control::smallKnob, 706, 996, "OUT" } },
        { "MIX",    "Mix",        "Mix",           0.0f, 100.0f, 100.0f, 100.0f, "%",  Kind::knob,        false, &Dsp::mix,   normalised, { Control::smallKnob, 816, 996, "MIX" } },
        { "COMP",   "NoiseGate",  "Noise Gate",    0.0f, 100.0f,   0.0f,   0.0f, "%",  Kind::knob,        false, &Dsp::comp,  normalised, { Control::smallKnob, 486, 996, "GATE" } },
        { "HQ",     "HQ",         "HQ",            0.0f,   1.0f,   0.0f,   0.0f, "",   Kind::modeSwitch,  false, &Dsp::hq,    normalised, { Control::presetBarToggle, 259, 10, "HQ", "Oversampling" } },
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
