#include "lookandfeel/ArrowlessBubble.h"

namespace velmora
{

void drawArrowlessBubble (juce::Graphics& g, juce::BubbleComponent& bubble, juce::Rectangle<float> body)
{
    juce::Path outline;
    outline.addRoundedRectangle (body, 6.0f);

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (outline);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (outline, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

} // namespace velmora
