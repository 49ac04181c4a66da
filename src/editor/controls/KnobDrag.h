#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A vertical knob drag that follows the pointer step by step: up turns
    the knob up, 250 pixels cover the range, and with shift held each step
    counts ten times less, so the fine mode can be taken up or left at any
    moment of a drag without the knob jumping. */
class KnobDrag
{
public:
    static constexpr double pixelsForFullRange = 250.0;
    static constexpr double fineFactor = 10.0;

    /** Whether a drag with these keys is ours; the others (ctrl, alt,
        command) stay the slider's own velocity drag. */
    static bool handles (const juce::ModifierKeys& mods);

    void begin (juce::Point<float> at) { last = at; }

    /** The knob's new proportion (0 to 1) after the pointer moved to `at`. */
    double follow (double proportion, juce::Point<float> at, bool fine);

private:
    juce::Point<float> last;
};

} // namespace velmora
