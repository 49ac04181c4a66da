#include "editor/controls/KnobKeys.h"

namespace velmora
{

std::optional<double> KnobKeys::proportionAfter (const juce::KeyPress& key, double proportion)
{
    const auto mods = key.getModifiers();
    if (mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return {}; // left to the host and the system
    const auto arrowStep = mods.isShiftDown() ? fineStep : step;

    // Key codes differ per platform and are not constants, hence no switch.
    const auto code = key.getKeyCode();
    double target = proportion;
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        target += arrowStep;
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        target -= arrowStep;
    else if (code == juce::KeyPress::pageUpKey)
        target += pageStep;
    else if (code == juce::KeyPress::pageDownKey)
        target -= pageStep;
    else if (code == juce::KeyPress::homeKey)
        target = 0.0;
    else if (code == juce::KeyPress::endKey)
        target = 1.0;
    else
        return {};
    return juce::jlimit (0.0, 1.0, target);
}

bool KnobKeys::apply (juce::Slider& knob, const juce::KeyPress& key)
{
    const auto target = proportionAfter (key, knob.valueToProportionOfLength (knob.getValue()));
    if (! target.has_value())
        return false;
    if (! knob.isEnabled())
        return true;

    // A key press is one gesture on the parameter, as a drag would be.
    const juce::Slider::ScopedDragNotification gesture (knob);
    knob.setValue (knob.proportionOfLengthToValue (*target), juce::sendNotificationSync);
    return true;
}

} // namespace velmora
