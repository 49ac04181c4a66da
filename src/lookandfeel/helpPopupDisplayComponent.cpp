#include "lookandfeel/helpPopupDisplayComponent.h"

#include "lookandfeel/ReadableText.h"

namespace velmora
{

helpPopupDisplayComponent::helpPopupDisplayComponent (juce::Component& ownerToUse, juce::Font fontToUse)
    : owner (ownerToUse), font (std::move (fontToUse))
{
    setAlwaysOnTop (true);
    setAllowedPlacement (juce::BubbleComponent::below);
    setLookAndFeel (&owner.getLookAndFeel());
}

void helpPopupDisplayComponent::setText (const juce::String& newText)
{
    text = newText;
}

void helpPopupDisplayComponent::getContentSize (int& width, int& height)
{
    const auto shown = ReadableText::atLeastReadable (font, this);
    width = shown.getStringWidth (text) + 18;
    height = (int) (shown.getHeight() * 1.6f);
}

void helpPopupDisplayComponent::paintContent (juce::Graphics& g, int width, int height)
{
    g.setFont (ReadableText::atLeastReadable (font, this));
    g.setColour (owner.findColour (juce::TooltipWindow::textColourId, true));
    g.drawFittedText (text, 0, 0, width, height, juce::Justification::centred, 1);
}

} // namespace velmora
