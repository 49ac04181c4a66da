#include "editor/QX_NewAboutComponent.h"

#include "lookandfeel/ReadableText.h"

namespace velmora
{

QX_NewAboutComponent::QX_NewAboutComponent()
{
    addAndMakeVisible (panel);
    setWantsKeyboardFocus (true);
}

void QX_NewAboutComponent::mouseDown (const juce::MouseEvent&)
{
    // Only clicks beside the panel arrive here; those on it go to the panel.
    setVisible (false);
}

bool QX_NewAboutComponent::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    setVisible (false);
    return true;
}

void QX_NewAboutComponent::visibilityChanged()
{
    resized(); // the editor's size may have changed since it was last shown
    // Escape reaches the box only while it has the keyboard focus.
    if (isVisible() && isShowing())
        grabKeyboardFocus();
}

void QX_NewAboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x33000000));
}

void QX_NewAboutComponent::resized()
{
    panel.setTransform ({});
    panel.setSize (panelWidth, panelHeight);
    panel.setCentrePosition (getLocalBounds().getCentre());

    // Where the editor is shown too small for its text, the panel grows, as
    // far as the window has room for it.
    const auto shown = juce::Component::getApproximateScaleFactorForComponent (this);
    const auto needed = ReadableText::minimumScreenHeight / (QX_AboutGUI::bodyFontHeight * juce::jmax (0.01f, shown));
    const auto room = 0.98f * juce::jmin ((float) getWidth() / (float) panelWidth, (float) getHeight() / (float) panelHeight);
    const auto scale = juce::jlimit (1.0f, juce::jmax (1.0f, room), needed);
    if (scale > 1.0f)
        panel.setTransform (juce::AffineTransform::scale (scale, scale, (float) panel.getBounds().getCentreX(),
                                                          (float) panel.getBounds().getCentreY()));
}

} // namespace velmora
