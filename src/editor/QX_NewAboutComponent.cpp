#include "editor/QX_NewAboutComponent.h"

namespace velmora
{

QX_NewAboutComponent::QX_NewAboutComponent()
{
    addAndMakeVisible (panel);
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
