#pragma once

#include "dsp/DriverParameters.h"

#include <array>
#include <cstddef>

namespace velmora
{

/** How a parameter behaves beyond holding a value. */
enum class ParameterKind
{
    knob,        // a continuous value with a unit
    powerSwitch, // On/Off; the audio crossfades to the dry signal while off
    modeSwitch   // On/Off; a way of running (HQ), which presets leave alone
};

/** The control that shows a parameter in the editor. */
enum class EditorControl
{
    pedalKnob,      // a film-strip knob on the pedal
    footswitch,     // the pedal's footswitch
    smallKnob,      // a small knob in the row below the pedal, with a caption
    presetBarToggle // a toggle button in the preset bar
};

/** Where the control sits, in the editor's design pixels (1400 x 1080). */
struct EditorPlace
{
    EditorControl control;
    int x, y;         // top-left of a knob, footswitch or button; a small knob's caption
    const char* face; // pedal knob: its picture ("drive", "tone", "level"); small knob: its caption; toggle: its text
    const char* help = ""; // a toggle's hover help
};

/** Everything the plug-in knows about one parameter. The processor, the DSP
    inputs, the editor, the renderer, the host preset writers and the tests
    all read it from here. */
struct ParameterSpec
{
    const char* id;       // host identifier; saved automation depends on it
    const char* stateKey; // its attribute in states and presets: never changes, or saved files lose the value
    const char* label;    // shown to the host and the user
    float start;          // real-unit range
    float end;
    float defaultValue;   // real units: a new instance, and a document without the value
    float resetValue;     // real units: what a double-click on the control sets
    const char* unit;     // "%" or "dB"; empty for switches
    ParameterKind kind;
    bool randomizable;    // whether the randomise button draws a value for it
    // The DSP's input it feeds, normalised (0..1) or in the range's real units.
    float DriverParameters::* dspInput;
    bool dspTakesRealUnits;
    EditorPlace place;

    bool isSwitch() const { return kind != ParameterKind::knob; }

    /** A real-unit value as a normalised one, limited to 0..1 (NaN stays
        NaN), rounded to float once. Typed text and LV2's control ports both
        convert with it, so the same real value reaches the parameter as the
        same float whichever way it came in. */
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
    static const ParameterSpec& spec (int index) { return specs()[(std::size_t) index]; }

    /** The index of the parameter with this ID, or -1. */
    static int indexOf (const char* id);
};

} // namespace velmora
