#pragma once

#include "editor/controls/FilmStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** An indicator drawn from a film strip whose frame follows its value (the
    pedal's lamp). It ignores the mouse and the keys: only the owner sets its
    value, and it never takes the keyboard focus. */
class QX_Animation : public juce::Slider,
                     public juce::KeyListener
{
public:
    explicit QX_Animation (FilmStrip strip);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }
    bool keyPressed (const juce::KeyPress&) override { return false; }

    int currentFrame() { return filmStrip.frameFor (valueToProportionOfLength (getValue())); }

    FilmStrip filmStrip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_Animation)
};

} // namespace velmora
