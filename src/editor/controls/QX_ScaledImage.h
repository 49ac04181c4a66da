#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** Draws one picture at its top-left corner with a uniform scale. */
class QX_ScaledImage : public juce::Component,
                       public juce::KeyListener
{
public:
    QX_ScaledImage() = default;

    void paint (juce::Graphics& g) override;
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }

    juce::Image image;
    float scale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_ScaledImage)
};

} // namespace velmora
