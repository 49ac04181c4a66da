#include "editor/controls/QX_ColorKnobLAF.h"

namespace velmora
{

QX_ColorKnobLAF::QX_ColorKnobLAF (juce::Colour background, juce::Colour fill)
{
    setColour (juce::Slider::backgroundColourId, background);
    setColour (juce::Slider::rotarySliderFillColourId, fill);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xD92B302C));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xFFE8E0CB));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xFFE8E0CB));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xD92B302C));
}

void QX_ColorKnobLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float,
                                        float, juce::Slider& slider)
{
    const auto w = (float) width, h = (float) height;
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillEllipse ((float) x, (float) y, w, h);

    const auto cx = (float) x + w * 0.5f, cy = (float) y + h * 0.5f;
    g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
    g.fillEllipse (cx - w * position / 2.0f, cy - h * position / 2.0f, w * position, h * position);
}

juce::Font QX_ColorKnobLAF::getPopupMenuFont() { return juce::Font (34.0f, juce::Font::plain); }

void QX_ColorKnobLAF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (findColour (juce::PopupMenu::backgroundColourId));
    g.fillRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0), 8.0f);
}

void QX_ColorKnobLAF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                         bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                         const juce::String& text, const juce::String& shortcutKeyText,
                                         const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    const bool dotInsteadOfTick = isTicked && icon == nullptr && ! isSeparator;
    juce::LookAndFeel_V2::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted,
                                             isTicked && ! dotInsteadOfTick, hasSubMenu, text, shortcutKeyText, icon,
                                             textColourToUse);
    if (! dotInsteadOfTick)
        return;

    // The same icon area the base drawing reserves for its tick mark.
    auto r = area.reduced (1);
    const auto centre = r.removeFromLeft ((r.getHeight() * 5) / 4).reduced (3).toFloat().getCentre();
    g.setColour (isHighlighted ? findColour (juce::PopupMenu::highlightedTextColourId)
                               : (textColourToUse != nullptr ? *textColourToUse
                                                             : findColour (juce::PopupMenu::textColourId)));
    if (! isActive)
        g.setOpacity (0.3f);
    g.fillEllipse (centre.x - 2.0f, centre.y - 2.0f, 5.0f, 5.0f);
}

} // namespace velmora
