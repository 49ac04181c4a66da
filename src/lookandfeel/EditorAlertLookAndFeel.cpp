#include "lookandfeel/EditorAlertLookAndFeel.h"

#include "lookandfeel/FallbackTypeface.h"

namespace velmora
{

// JUCE's sizes; installed fonts for what the face lacks, as messages quote preset names.
juce::Font EditorAlertLookAndFeel::messageFont() { return FallbackTypeface::withFallback (juce::Font (16.0f)); }
juce::Font EditorAlertLookAndFeel::getAlertWindowTitleFont() { return FallbackTypeface::withFallback (juce::Font (18.0f, juce::Font::bold)); }

void EditorAlertLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                           juce::TextLayout& textLayout)
{
    const auto frame = alert.getLocalBounds().toFloat();
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (frame.reduced (1.0f), 4.0f);
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (frame.reduced (1.0f), 4.0f, 2.0f);

    int iconSpace = 0;
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        const juce::Rectangle<float> icon (16.0f, 18.0f, 48.0f, 48.0f);
        juce::Path shape;
        auto symbol = "?";
        auto colour = juce::Colour (0xff00b0b9).withAlpha (0.5f);
        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            shape.addTriangle (icon.getCentreX(), icon.getY(), icon.getRight(), icon.getBottom(), icon.getX(), icon.getBottom());
            shape = shape.createPathWithRoundedCorners (5.0f);
            symbol = "!";
            colour = juce::Colour (0x99ff2a00);
        }
        else
        {
            shape.addEllipse (icon);
            if (alert.getAlertType() == juce::MessageBoxIconType::InfoIcon)
                symbol = "i";
        }
        g.setColour (colour);
        g.fillPath (shape);
        g.setColour (alert.findColour (juce::AlertWindow::textColourId));
        g.setFont (juce::Font (icon.getHeight() * 0.6f, juce::Font::bold));
        g.drawText (symbol, icon.withTrimmedTop (icon.getHeight() * 0.15f), juce::Justification::centred);
        iconSpace = 80;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    const juce::Rectangle<int> text (iconSpace + 12, 30, alert.getWidth() - iconSpace - 24,
                                     alert.getHeight() - getAlertWindowButtonHeight() - 50);
    textLayout.draw (g, text.toFloat());
}

} // namespace velmora
