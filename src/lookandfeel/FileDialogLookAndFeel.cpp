#include "lookandfeel/FileDialogLookAndFeel.h"

#include "lookandfeel/EditorAlertWindow.h"
#include "lookandfeel/FallbackTypeface.h"
#include "lookandfeel/ReadableText.h"

namespace velmora
{

namespace
{
constexpr int iconWidth = 32;
constexpr int gap = 8;

void drawIcon (juce::Graphics& g, juce::LookAndFeel_V4& look, juce::Image* icon, bool isDirectory, int height)
{
    const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;
    if (icon != nullptr && icon->isValid())
        g.drawImageWithin (*icon, 2, 2, iconWidth - 4, height - 4, placement, false);
    else if (auto* drawable = isDirectory ? look.getDefaultFolderImage() : look.getDefaultDocumentFileImage())
        drawable->drawWithin (g, { 2.0f, 2.0f, iconWidth - 4.0f, (float) height - 4.0f }, placement, 1.0f);
}
} // namespace

void FileDialogLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                                const juce::String& filename, juce::Image* icon,
                                                const juce::String& fileSizeDescription,
                                                const juce::String& fileTimeDescription, bool isDirectory,
                                                bool isItemSelected, int, juce::DirectoryContentsDisplayComponent& list)
{
    const auto* listComponent = dynamic_cast<juce::Component*> (&list);
    const auto colour = [&] (int id) { return listComponent != nullptr ? listComponent->findColour (id) : findColour (id); };

    if (isItemSelected)
        g.fillAll (colour (juce::DirectoryContentsDisplayComponent::highlightColourId));
    drawIcon (g, *this, icon, isDirectory, height);

    // The name as JUCE sizes it, the details no smaller than the readable text.
    const auto least = ReadableText::minimumHeightIn (listComponent);
    const auto nameFont = FallbackTypeface::withFallback (juce::Font (juce::jmax ((float) height * 0.7f, least)));
    const auto detailFont = juce::Font (juce::jmax ((float) height * 0.5f, least));
    g.setColour (colour (isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                        : juce::DirectoryContentsDisplayComponent::textColourId));

    auto area = juce::Rectangle<int> (width, height).withTrimmedLeft (iconWidth).withTrimmedRight (gap);
    if (width > 450 && ! isDirectory)
    {
        // Columns as wide as their longest text: "00 Mmm '00 00:00" and "1023 bytes".
        const auto dateArea = area.removeFromRight (detailFont.getStringWidth ("00 Mmm '00 00:00") + gap);
        const auto sizeArea = area.removeFromRight (detailFont.getStringWidth ("1023 bytes") + gap);
        g.setFont (detailFont);
        g.drawFittedText (fileSizeDescription, sizeArea, juce::Justification::centredRight, 1);
        g.drawFittedText (fileTimeDescription, dateArea, juce::Justification::centredRight, 1);
    }

    g.setFont (nameFont);
    g.drawFittedText (filename, area, juce::Justification::centredLeft, 1);
}

void FileDialogLookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                        juce::DirectoryContentsDisplayComponent* list,
                                                        juce::FilePreviewComponent* preview, juce::ComboBox* pathBox,
                                                        juce::TextEditor* nameBox, juce::Button* upButton)
{
    juce::LookAndFeel_V4::layoutFileBrowserComponent (browser, list, preview, pathBox, nameBox, upButton);

    // The name field shows a name in any script the system has a font for.
    const auto font = FallbackTypeface::withFallback (nameBox->getFont());
    nameBox->setFont (font);
    nameBox->applyFontToAllText (font);
}

juce::AlertWindow* FileDialogLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                             const juce::String& button1, const juce::String& button2,
                                                             const juce::String& button3, juce::MessageBoxIconType iconType,
                                                             int numButtons, juce::Component* associatedComponent)
{
    return EditorAlertWindow::create (title, message, button1, button2, button3, iconType, numButtons, associatedComponent);
}

} // namespace velmora
