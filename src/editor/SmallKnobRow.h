#pragma once

#include "editor/SliderParameterBridge.h"
#include "editor/controls/QX_ColorKnob.h"
#include "lookandfeel/QX_ResizableLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

class StompkinAudioProcessor;

namespace velmora
{

/** The row below the pedal: a small knob under a caption for every
    parameter the table puts there. The caption shows the knob's name, or
    its value while it is turned or hovered; a locked knob shows a padlock
    beside it. Shift-double-click opens a field to type a knob's value. A transparent layer the size of
    the window; its controls sit at their design positions. */
class SmallKnobRow : public juce::Component
{
public:
    /** `popupHost` shows the knobs' value fields, drawn with `look`. */
    SmallKnobRow (StompkinAudioProcessor& processor, ParameterLocks& locks, SliderParameterBridge& bridge,
                  juce::LookAndFeel& look, juce::Component& popupHost);
    ~SmallKnobRow() override;

    void resized() override;
    void paintOverChildren (juce::Graphics& g) override;

    static constexpr float lockMarkHeight = 24.0f, lockMarkGap = 6.0f; // design pixels

    QX_ColorKnob& knob (int parameterIndex) const { return *entries.at (parameterIndex).knob; }
    QX_ResizableLabel& caption (int parameterIndex) const { return *entries.at (parameterIndex).caption; }
    bool hasKnob (int parameterIndex) const { return entries.count (parameterIndex) > 0; }

    /** Shows a parameter's value again, on the knob and in the caption. */
    void follow (int parameterIndex);
    /** The captions: name or value, as each knob asks now. */
    void refreshCaptions();

    /** The knobs, left to right. */
    std::vector<juce::Component*> controls() const;

    /** A small knob's value under it: the parameter's text, with a plus on
        a gain above 0 dB so a boost reads as one. */
    static juce::String captionValue (const QX_FloatParameterBase& parameter);

private:
    struct Entry
    {
        std::unique_ptr<QX_ResizableLabel> caption;
        std::unique_ptr<QX_ColorKnob> knob;
    };

    StompkinAudioProcessor& processor;
    std::map<int, Entry> entries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallKnobRow)
};

} // namespace velmora
