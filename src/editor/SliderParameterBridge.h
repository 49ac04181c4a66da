#pragma once

#include "editor/controls/QX_ColorKnob.h"
#include "shell/QX_FloatParameterBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>

namespace velmora
{

/** Turns what the user does to a knob into parameter changes the host can
    record: a value through the notifying setter, a drag or a typed entry as
    one change gesture. Sliders it does not know are ignored. */
class SliderParameterBridge : public juce::Slider::Listener
{
public:
    /** Called when the user starts changing any known knob (the preset is then modified). */
    std::function<void()> onUserEdit;

    void bind (juce::Slider& slider, QX_FloatParameterBase* parameter);
    void bind (QX_ColorKnob& knob);

    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;

private:
    struct Binding
    {
        QX_FloatParameterBase* parameter;
        QX_ColorKnob* smallKnob;
    };

    const Binding* find (juce::Slider* slider) const;

    std::map<juce::Slider*, Binding> bindings;
};

} // namespace velmora
