#include "editor/SliderParameterBridge.h"

namespace velmora
{

void SliderParameterBridge::bind (juce::Slider& slider, QX_FloatParameterBase* parameter)
{
    bindings[&slider] = { parameter, nullptr };
    slider.addListener (this);
}

void SliderParameterBridge::bind (QX_ColorKnob& knob)
{
    bindings[&knob] = { knob.parameter, &knob };
    knob.addListener (this);
}

const SliderParameterBridge::Binding* SliderParameterBridge::find (juce::Slider* slider) const
{
    const auto found = bindings.find (slider);
    return found != bindings.end() ? &found->second : nullptr;
}

void SliderParameterBridge::sliderValueChanged (juce::Slider* slider)
{
    const auto* binding = find (slider);
    if (binding == nullptr || binding->parameter == nullptr)
        return;

    binding->parameter->setValueNotifyingHost ((float) slider->getValue());
    if (binding->smallKnob != nullptr)
        binding->smallKnob->showValueForAWhile();
    // Only the user's own changes reach here (the controls follow the
    // parameters without notifying); a press that changes nothing marks nothing.
    if (onUserEdit)
        onUserEdit();
}

void SliderParameterBridge::sliderDragStarted (juce::Slider* slider)
{
    const auto* binding = find (slider);
    if (binding == nullptr)
        return;

    if (binding->parameter != nullptr)
        binding->parameter->beginChangeGesture();
    if (binding->smallKnob != nullptr)
        binding->smallKnob->showValueForAWhile();
}

void SliderParameterBridge::sliderDragEnded (juce::Slider* slider)
{
    const auto* binding = find (slider);
    if (binding != nullptr && binding->parameter != nullptr)
        binding->parameter->endChangeGesture();
}

} // namespace velmora
