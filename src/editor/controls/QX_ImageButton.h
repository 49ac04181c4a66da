#pragma once

#include "editor/controls/QX_ControlContextualMenu.h"
#include "shell/QX_FloatParameterBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A picture button bound to a parameter (the footswitch): JUCE's image
    button behaviour with a released and a pressed picture. It owns a lock
    menu for its parameter, which this product never opens: every click on
    the footswitch, right-click included, is a press. */
class QX_ImageButton : public juce::ImageButton,
                       public juce::KeyListener,
                       public juce::Timer
{
public:
    QX_ImageButton (const juce::String& buttonName, QX_FloatParameterBase* parameterToUse, ParameterLocks* locks = nullptr);

    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }
    /** Return or space presses it, as a click does. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** The released and pressed pictures at twice the size, drawn instead
        where the others would be shown enlarged. */
    void setSharperImages (juce::Image normal, juce::Image pressed);
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void timerCallback() override {}

    QX_FloatParameterBase* const parameter;
    const int parameterIndex;
    std::unique_ptr<QX_ControlContextualMenu> contextMenu;

private:
    juce::Image sharperNormal, sharperPressed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_ImageButton)
};

} // namespace velmora
