#include "editor/controls/KnobPopupDisplayComponent.h"

#include "editor/controls/FilmStripKnob.h"
#include "lookandfeel/ReadableText.h"

namespace velmora
{

KnobPopupDisplayComponent::KnobPopupDisplayComponent (FilmStripKnob& ownerKnob, juce::Font fontToUse)
    : owner (ownerKnob), font (std::move (fontToUse))
{
    setInterceptsMouseClicks (false, false);
}

void KnobPopupDisplayComponent::refresh()
{
    text = owner.getTextFromValue (owner.getValue());
    // Pointed at the knob drawn in the frame, not at the frame, so it sits centred over it.
    const auto area = owner.knobArea.isEmpty() ? owner.getLocalBounds() : owner.knobArea;
    if (auto* parent = getParentComponent())
        setPosition (parent->getLocalArea (&owner, area), 15, 10);
    else
        setPosition (owner.localAreaToGlobal (area), 15, 10);
    repaint();
}

void KnobPopupDisplayComponent::getContentSize (int& width, int& height)
{
    const auto shown = ReadableText::atLeastReadable (font, this);
    width = shown.getStringWidth (text) + 18;
    height = (int) (shown.getHeight() * 1.6f);
}

void KnobPopupDisplayComponent::paintContent (juce::Graphics& g, int width, int height)
{
    g.setFont (ReadableText::atLeastReadable (font, this));
    g.setColour (getLookAndFeel().findColour (juce::TooltipWindow::textColourId));
    g.drawText (text, 0, 0, width, height, juce::Justification::centred, false);
}

} // namespace velmora
