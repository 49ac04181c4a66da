#pragma once

#include "editor/QX_AboutGUI.h"

namespace velmora
{

/** The about box: a full-window overlay that dims the pedal, takes every
    click outside the panel, and holds the panel in its middle. */
class QX_NewAboutComponent : public juce::Component
{
public:
    QX_NewAboutComponent();

    void paint (juce::Graphics& g) override;
    void resized() override;

    QX_AboutGUI panel;
    const int panelWidth = 570;
    const int panelHeight = 680;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_NewAboutComponent)
};

} // namespace velmora
