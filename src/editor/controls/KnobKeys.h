#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace velmora
{

/** The keys that turn a focused knob: the arrows by a step (shift: a fine
    step), Page Up and Page Down by a tenth of the range, Home and End to its
    ends. Up and right turn it up. */
struct KnobKeys
{
    static constexpr double step = 0.01, fineStep = 0.001, pageStep = 0.1;

    /** Where a key moves a knob at `proportion` (0 to 1), or nothing when the
        key does not turn knobs. */
    static std::optional<double> proportionAfter (const juce::KeyPress& key, double proportion);

    /** Turns the knob for a knob key, as one change gesture, and returns
        true; returns false for any other key. */
    static bool apply (juce::Slider& knob, const juce::KeyPress& key);
};

} // namespace velmora
