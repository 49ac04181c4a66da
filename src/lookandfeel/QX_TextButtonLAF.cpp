#include "lookandfeel/QX_TextButtonLAF.h"

#include "lookandfeel/ReadableText.h"

#include "lookandfeel/ArrowlessBubble.h"

namespace velmora
{

QX_TextButtonLAF::QX_TextButtonLAF()
{
    setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00000000));
}

void QX_TextButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                                             bool isOver, bool isDown)
{
    auto base = background.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                    .withMultipliedAlpha (button.isEnabled() ? 0.9f : 0.5f);
    if (isOver || isDown)
        base = base.contrasting (isDown ? 0.2f : 0.1f);

    const auto width = (float) button.getWidth() - 1.0f;
    const auto height = (float) button.getHeight() - 1.0f;
    if (width <= 0.0f || height <= 0.0f)
        return;

    const auto thickness = juce::jmin (juce::jmin (width, height) * 0.45f, 15.0f) * 0.1f;
    g.setColour (base);
    g.fillRect (0.5f + thickness / 2.0f, 0.5f + thickness / 2.0f, width - thickness, height - thickness);
}

juce::Font QX_TextButtonLAF::getTextButtonFont (juce::TextButton& button, int)
{
    return ReadableText::atLeastReadable (font, &button);
}

void QX_TextButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (getTextButtonFont (button, button.getHeight()));
    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.drawText (button.getButtonText(),
                juce::Rectangle<int> (0, 0, (int) ((float) button.getWidth() * 0.98f),
                                      (int) ((float) button.getHeight() * 0.98f)),
                juce::Justification::centred, true);
}

void QX_TextButtonLAF::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>&,
                                   const juce::Rectangle<float>& body)
{
    drawArrowlessBubble (g, bubble, body);
}

} // namespace velmora
