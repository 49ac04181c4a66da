#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** Draws one picture at its top-left corner with a uniform scale. Where that
    would show the picture enlarged on the screen and a picture of twice the
    size can be had, that one is drawn in its place, smoothly resampled. */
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
    /** Gives the picture at twice the size; asked only when it is needed. */
    std::function<juce::Image()> sharperImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_ScaledImage)
};

} // namespace velmora
