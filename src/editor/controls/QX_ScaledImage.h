#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** Draws one picture at its top-left corner with a uniform scale. Where that
    would show the picture enlarged on the screen and a picture of twice the
    size can be had, that one is drawn in its place, smoothly resampled; only
    the size that is drawn is ever asked for, so only that one is decoded. */
class QX_ScaledImage : public juce::Component,
                       public juce::KeyListener
{
public:
    QX_ScaledImage() = default;

    void paint (juce::Graphics& g) override;
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }

    /** Gives the picture at its own size (resolution 1) or twice it (2, an
        invalid image where there is none). */
    std::function<juce::Image (int resolution)> picture;
    float scale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_ScaledImage)
};

} // namespace velmora
