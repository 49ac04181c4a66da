#include "lookandfeel/pluginLookAndFeel.h"

#include "lookandfeel/ArrowlessBubble.h"
#include "lookandfeel/EditorAlertWindow.h"
#include "lookandfeel/EditorColours.h"
#include "lookandfeel/EmbeddedResources.h"
#include "lookandfeel/FallbackTypeface.h"
#include "lookandfeel/ReadableText.h"

namespace velmora
{

namespace
{
// The framework's face, with installed fonts for what it lacks: the menus list preset names.
juce::Font defaultFont (float height) { return FallbackTypeface::withFallback (juce::Font (height, juce::Font::plain)); }

void drawTickDot (juce::Graphics& g, juce::Rectangle<int> iconArea)
{
    const auto centre = iconArea.toFloat().getCentre();
    g.fillEllipse (centre.x - 4.0f, centre.y - 4.0f, 10.0f, 10.0f);
}

void drawSubMenuArrow (juce::Graphics& g, float x, float centreY, float arrowHeight)
{
    juce::Path arrow;
    arrow.addTriangle (x, centreY - 0.5f * arrowHeight, x, centreY + 0.5f * arrowHeight,
                       x + 0.6f * arrowHeight, centreY);
    g.fillPath (arrow);
}
} // namespace

pluginLookAndFeel::pluginLookAndFeel()
{
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xFFE8E0CB));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xE62B302C));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xE62B302C));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xFFE8E0CB));
    setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xD525251D));
    setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xD5EEECE7));
    setColour (juce::TooltipWindow::textColourId, juce::Colour (0xD5EEECE7));
    setColour (juce::TextEditor::highlightColourId, juce::Colour (0xFFDEDDDD));
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0xFF313030));
    setColour (juce::CaretComponent::caretColourId, juce::Colour (0xFFDEDDDD));
}

void pluginLookAndFeel::applyEditorTheme()
{
    using namespace EditorColours;
    setColour (juce::PopupMenu::highlightedBackgroundColourId, cream);
    setColour (juce::PopupMenu::highlightedTextColourId, darkTranslucent);
    setColour (juce::PopupMenu::backgroundColourId, darkTranslucent);
    setColour (juce::PopupMenu::textColourId, cream);
    setColour (juce::PopupMenu::headerTextColourId, cream);
    setColour (juce::BubbleComponent::backgroundColourId, darkTranslucent);
    setColour (juce::BubbleComponent::outlineColourId, creamTranslucent);
    setColour (juce::TooltipWindow::textColourId, creamTranslucent);
    setColour (juce::Slider::textBoxBackgroundColourId, darkTranslucent);
    setColour (juce::Slider::textBoxOutlineColourId, creamTranslucent);
    setColour (juce::Slider::textBoxHighlightColourId, creamTranslucent);
    setColour (juce::Slider::textBoxTextColourId, creamTranslucent);
    setColour (juce::TextEditor::textColourId, creamTranslucent);
    // A value field opens with its text selected: dark on the light selection, not cream on it.
    setColour (juce::TextEditor::highlightedTextColourId, dark);
}

//==============================================================================
void pluginLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    juce::Path outline;
    outline.addRoundedRectangle (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f, 6.0f);

    // The editor's own colours, not its parents': a value field must not pick
    // up the window's text-box colours by accident.
    g.setColour (editor.findColour (juce::Slider::textBoxBackgroundColourId, false));
    g.fillPath (outline);
    g.setColour (editor.findColour (juce::Slider::textBoxOutlineColourId, false));
    g.strokePath (outline, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void pluginLookAndFeel::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) {}

void pluginLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>&,
                                    const juce::Rectangle<float>& body)
{
    drawArrowlessBubble (g, bubble, body);
}

//==============================================================================
void pluginLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (findColour (juce::PopupMenu::backgroundColourId));
    g.fillRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, 8.0f);
}

void pluginLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    drawMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon,
                  textColourToUse, getPopupMenuFont());
}

void pluginLookAndFeel::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                      bool isHighlighted, const juce::PopupMenu::Item& item,
                                                      const juce::PopupMenu::Options& options)
{
    const auto hasSubMenu = item.subMenu != nullptr && (item.itemID == 0 || item.subMenu->getNumItems() > 0);
    drawMenuItem (g, area, item.isSeparator, item.isEnabled, isHighlighted, item.isTicked, hasSubMenu, item.text,
                  item.shortcutKeyDescription, item.image.get(), item.colour != juce::Colour() ? &item.colour : nullptr,
                  ReadableText::atLeastReadable (getPopupMenuFont(), ReadableText::menuHost (options)));
}

void pluginLookAndFeel::getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator,
                                                              int standardMenuItemHeight, int& idealWidth,
                                                              int& idealHeight, const juce::PopupMenu::Options& options)
{
    getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
    const auto least = ReadableText::minimumHeightIn (ReadableText::menuHost (options));
    if (isSeparator || (float) idealHeight >= least * 1.3f)
        return;

    // Room for the readable font, which the item's drawing then uses.
    auto font = getPopupMenuFont();
    font.setHeight (least);
    idealHeight = juce::roundToInt (least * 1.3f);
    idealWidth = font.getStringWidth (text) + idealHeight * 2;
}

void pluginLookAndFeel::drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                               const juce::String& sectionName,
                                                               const juce::PopupMenu::Options& options)
{
    g.setFont (ReadableText::atLeastReadable (getPopupMenuFont(), ReadableText::menuHost (options)).boldened());
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16,
                      (int) ((float) area.getHeight() * 0.8f), juce::Justification::bottomLeft, 1);
}

void pluginLookAndFeel::drawMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                      bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                      const juce::String& text, const juce::String& shortcutKeyText,
                                      const juce::Drawable* icon, const juce::Colour* textColourToUse, juce::Font font)
{
    if (isSeparator)
    {
        auto line = area.reduced (5, 0);
        line.removeFromTop (juce::jmax (0, line.getHeight() / 2 - 1));
        g.setColour (juce::Colour (0x33000000));
        g.fillRect (line.removeFromTop (1));
        g.setColour (juce::Colour (0x66FFFFFF));
        g.fillRect (line.removeFromTop (1));
        return;
    }

    const juce::Rectangle<int> r (area.getX() + 2, area.getY() + 2,
                                  juce::jmax (0, area.getWidth() - 4), juce::jmax (0, area.getHeight() - 4));
    auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle ((float) r.getX() + 4.0f, (float) r.getY() + 2.0f,
                                (float) r.getWidth() - 8.0f, (float) r.getHeight() - 4.0f, 8.0f);
        textColour = findColour (juce::PopupMenu::highlightedTextColourId);
    }

    g.setColour (textColour);
    if (! isActive)
        g.setOpacity (0.3f);

    const auto maxFontHeight = (float) area.getHeight() / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);
    g.setFont (font);

    const int leftBorder = juce::jmin (r.getWidth(), r.getHeight() * 5 / 4);
    const juce::Rectangle<int> iconArea (area.getX() + 5, area.getY() + 5, leftBorder - 6, r.getHeight() - 10);
    if (icon != nullptr)
        icon->drawWithin (g, iconArea.toFloat(),
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    else if (isTicked)
        drawTickDot (g, iconArea);

    int textWidth = r.getWidth() - leftBorder;
    if (hasSubMenu)
    {
        const auto arrowHeight = 0.6f * font.getAscent();
        const int arrowWidth = juce::jmin (textWidth, (int) (1.5f * arrowHeight));
        drawSubMenuArrow (g, (float) (r.getRight() - arrowWidth), (float) r.getY() + (float) r.getHeight() / 2.0f,
                          arrowHeight);
        textWidth -= arrowWidth;
    }
    textWidth -= juce::jmin (textWidth, 3);

    const juce::Rectangle<int> textArea (r.getX() + leftBorder, r.getY(), textWidth, r.getHeight());
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        shortcutFont.setHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

juce::Font pluginLookAndFeel::getPopupMenuFont() { return defaultFont (34.0f); }

juce::Component* pluginLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    if (auto* target = options.getTargetComponent())
        if (auto* parent = target->getParentComponent())
            return parent;
    return options.getParentComponent();
}

void pluginLookAndFeel::preparePopupMenuWindow (juce::Component& menuWindow)
{
    // A menu inside the editor is drawn over the editor itself, so its rounded
    // corners can stay see-through even where the desktop has no compositor.
    if (menuWindow.getParentComponent() != nullptr)
        menuWindow.setOpaque (false);
}

//==============================================================================
void pluginLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox& box)
{
    const juce::Rectangle<int> bounds (0, 0, width, height);
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));

    if (box.isEnabled() && box.hasKeyboardFocus (false))
    {
        g.setColour (box.findColour (juce::ComboBox::buttonColourId));
        g.drawRect (bounds, 2);
    }
    else
    {
        g.setColour (box.findColour (juce::ComboBox::outlineColourId));
        g.drawRect (bounds, 1);
    }

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (bounds, 1);
}

juce::Font pluginLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    const auto name = box.getName();
    if (name == "presetMenu" || name == "logoMenu")
        return EmbeddedResources::regular (24.0f);
    return defaultFont (28.0f);
}

juce::Label* pluginLookAndFeel::createComboBoxTextBox (juce::ComboBox& box)
{
    // Named after the box, so the label-font rules below also pick the box's text font.
    return new juce::Label (box.getName(), {});
}

void pluginLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    if (box.getName() == "logoMenu")
        label.setBounds (1, 1, box.getWidth() - box.getHeight() + 15, box.getHeight() - 2);
    else
        label.setBounds (1, 0, box.getWidth() - 1, box.getHeight() - 1);

    label.setFont (getComboBoxFont (box));
}

juce::Font pluginLookAndFeel::getLabelFont (juce::Label& label)
{
    // However small the editor is shown, no text falls below the readable size.
    return ReadableText::atLeastReadable (designLabelFont (label), &label);
}

juce::Font pluginLookAndFeel::designLabelFont (const juce::Label& label)
{
    const auto name = label.getName();
    if (name == "presetMenu")
        return EmbeddedResources::regular (28.0f);
    if (name == "pluginVersion")
        return EmbeddedResources::regular (18.0f);
    if (name == "about_title")
        return EmbeddedResources::bold (24.0f);
    if (name == "about_contentBox" || name == "about_versionLabel" || name == "about_footerLabel")
        return EmbeddedResources::regular (20.0f);
    return EmbeddedResources::bold (24.0f);
}

juce::Font pluginLookAndFeel::getSliderPopupFont (juce::Slider&) { return EmbeddedResources::bold (24.0f); }

int pluginLookAndFeel::getSliderPopupPlacement (juce::Slider&) { return juce::BubbleComponent::above; }

//==============================================================================
void pluginLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool, bool)
{
    const auto width = (float) w, height = (float) h;
    const auto thickness = juce::jmin (width, height) * 0.075f;

    for (float i = 0.0f; i < 1.0f; i += 0.3f)
    {
        g.setColour (lightColour);
        g.drawLine (width * i, height + 1.0f, width + 1.0f, height * i, thickness);
        g.setColour (darkColour);
        g.drawLine (width * i + thickness, height + 1.0f, width + 1.0f, height * i + thickness, thickness);
    }
}

void pluginLookAndFeel::drawResizableFrame (juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border)
{
    if (border.isEmpty())
        return;

    // The frame stays invisible: the editor is resized from its corner only.
    const juce::Rectangle<int> outer (0, 0, w, h);
    const auto inner = border.subtractedFrom (outer);
    juce::Graphics::ScopedSaveState state (g);
    g.excludeClipRegion (inner);
    g.setColour (juce::Colour (0x00000000));
    g.drawRect (outer);
    g.drawRect (inner.expanded (1));
}

void pluginLookAndFeel::drawImageButton (juce::Graphics& g, juce::Image* image, int imageX, int imageY, int imageW,
                                         int imageH, const juce::Colour& overlayColour, float imageOpacity,
                                         juce::ImageButton& button)
{
    if (! button.isEnabled()) // also false when a parent is disabled
        imageOpacity *= 0.3f;

    const auto transform = juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                               .getTransformToFit (image->getBounds().toFloat(),
                                                   juce::Rectangle<int> (imageX, imageY, imageW, imageH).toFloat());
    const juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    if (! overlayColour.isOpaque())
    {
        g.setOpacity (imageOpacity);
        g.drawImageTransformed (*image, transform, false);
    }
    if (! overlayColour.isTransparent())
    {
        g.setColour (overlayColour);
        g.drawImageTransformed (*image, transform, true);
    }
}

//==============================================================================
juce::AlertWindow* pluginLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                         const juce::String& button1, const juce::String& button2,
                                                         const juce::String& button3, juce::MessageBoxIconType iconType,
                                                         int numButtons, juce::Component* associatedComponent)
{
    return EditorAlertWindow::create (title, message, button1, button2, button3, iconType, numButtons, associatedComponent);
}

} // namespace velmora
