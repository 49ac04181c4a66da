#include "editor/QX_NewAboutComponent.h"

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
    panel.setSize (panelWidth, panelHeight);
    panel.setCentrePosition (getLocalBounds().getCentre());
}

} // namespace velmora
