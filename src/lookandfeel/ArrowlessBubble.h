#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The product's bubble: a rounded rectangle over the bubble's body in its own
    background and outline colours. The tip is ignored, so no arrow is drawn. */
void drawArrowlessBubble (juce::Graphics& g, juce::BubbleComponent& bubble, juce::Rectangle<float> body);

} // namespace velmora
