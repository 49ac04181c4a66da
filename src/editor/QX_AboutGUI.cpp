/*
 * Builds the about panel. The constructor styles four white, read-only labels and a close button
 * once. setTexts fills the labels, resized places everything at fixed offsets, and paint draws the
 * rounded frame and logo behind them. The close button hides the parent component rather than the
 * panel itself, so the whole holder disappears; with no parent, a click does nothing.
 */
#include "editor/QX_AboutGUI.h"

#include "lookandfeel/EmbeddedResources.h"

namespace velmora
{

namespace
{
// All four labels share this styling; with editing off, clicking a label never opens a text editor
// on it.
void styleLabel (juce::Label& label, juce::Font font, juce::Justification justification)
{
    label.setFont (font);
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setEditable (false);
}
} // namespace

// The logo is decoded once here at its base resolution. paint always uses this image's width and
// height as the drawn size, even when it draws a sharper picture.
QX_AboutGUI::QX_AboutGUI()
    : closeButton (std::make_unique<QX_TextButton> (juce::Colours::transparentBlack, juce::Colours::white)),
      logo (EmbeddedResources::image (EmbeddedResources::Picture::logo))
{
    styleLabel (title, juce::Font (24.0f, juce::Font::bold), juce::Justification::centred);
    styleLabel (versionInfo, juce::Font (20.0f), juce::Justification::centred);
    styleLabel (contentBox, juce::Font (20.0f), juce::Justification::centredLeft);
    styleLabel (footer, juce::Font (20.0f), juce::Justification::centred);

    closeButton->setName ("about_closeButton");
    closeButton->setButtonText ("x");
    closeButton->laf.font = juce::Font (24.0f);
    closeButton->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    closeButton->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    closeButton->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    closeButton->setClickingTogglesState (false);
    closeButton->addListener (this);

    // Later children lie above earlier ones. Where versionInfo (y 136 to 216) overlaps contentBox
    // (from y 200), the version text stays on top, and the close button is topmost.
    for (auto* child : std::initializer_list<juce::Component*> { &contentBox, &title, &versionInfo, &footer, closeButton.get() })
        addAndMakeVisible (child);
}

QX_AboutGUI::~QX_AboutGUI()
{
    // The listener is removed before the unique_ptr destroys the button, so the button never calls
    // back into a panel being torn down.
    closeButton->removeListener (this);
}

void QX_AboutGUI::setTexts (const juce::String& productName, const juce::String& version, const juce::String& productBuild,
                            const juce::String& frameworkBuild, juce::Time buildDate)
{
    title.setText (productName, juce::dontSendNotification);
    // Three lines separated by \r\n, which is why versionInfo gets an 80-pixel-high box in
    // resized.
    versionInfo.setText ("v" + version + "\r\n(" + productBuild + ")\r\nFramework version: " + frameworkBuild,
                         juce::dontSendNotification);
    contentBox.setText ("Analog modeled vintage distortion pedal.\r\n\r\n"
                        "Concept, signal processing, programming and interface by the Velmora team.\r\n\r\n"
                        "Free software under the GNU General Public License, version 3 or later: you may share "
                        "and change it under its terms. It comes with no warranty.\r\n\r\n"
                        "Support: velmora.example",
                        juce::dontSendNotification);
    // The notice's final year comes from buildDate, so it moves with each build rather than with
    // the clock at run time.
    footer.setText ("(c) 2019-" + juce::String (buildDate.getYear()) + " Velmora. Licensed GPL-3.0-or-later.",
                    juce::dontSendNotification);
}

void QX_AboutGUI::paint (juce::Graphics& g)
{
    // The rectangle is half a pixel in and one pixel smaller on each axis, so edges fall on pixel
    // centres. jmax keeps the size at zero, never negative, for an empty component.
    const juce::Rectangle<float> r (0.5f, 0.5f, (float) juce::jmax (getWidth() - 1, 0), (float) juce::jmax (getHeight() - 1, 0));
    g.setColour (juce::Colour (0xFF393A3C));
    g.fillRoundedRectangle (r, 12.0f);
    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (r, 12.0f, 3.0f);

    if (logo.isValid())
    {
        // Centred on the base logo's width. For example, a 570-wide panel gives r.getCentreX() =
        // 285, and a 200-wide logo then gives x = 285 - 100 = 185.
        const auto x = (int) (r.getCentreX() - (float) (logo.getWidth() / 2));
        const auto resolution = EmbeddedResources::resolutionFor (g);
        // Where a design pixel covers more than one device pixel, a higher-resolution logo is
        // swapped in.
        const auto picture = resolution > 1 ? EmbeddedResources::image (EmbeddedResources::Picture::logo, resolution) : logo;
        const juce::Graphics::ScopedSaveState state (g);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // The destination box is the base logo's size at y = 20. The source covers the whole
        // chosen picture, so a larger picture is scaled down into the same box.
        g.drawImage (picture, x, 20, logo.getWidth(), logo.getHeight(), 0, 0, picture.getWidth(), picture.getHeight());
    }
}

void QX_AboutGUI::resized()
{
    const int w = getWidth();
    title.setBounds (0, 100, w, 30);
    versionInfo.setBounds (0, title.getY() + 36, w, 80);
    contentBox.setBounds (10, 200, w - 10, 320);
    footer.setBounds (0, 640, w, 30);
    closeButton->setBounds (w - 50, 0, 48, 48);
}

void QX_AboutGUI::buttonClicked (juce::Button* button)
{
    if (button == closeButton.get())
        if (auto* overlay = getParentComponent())
            overlay->setVisible (false);
}

} // namespace velmora
