#pragma once

#include "editor/QX_AboutGUI.h"

namespace velmora
{

/** The about box: a full-window overlay that dims the pedal and holds the
    panel in its middle. A click outside the panel closes it (and reaches
    nothing below), as do Escape and the panel's own close button. */
class QX_NewAboutComponent : public juce::Component
{
public:
    QX_NewAboutComponent();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void visibilityChanged() override;

    QX_AboutGUI panel;
    const int panelWidth = 570;
    const int panelHeight = 680;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_NewAboutComponent)
};

} // namespace velmora
