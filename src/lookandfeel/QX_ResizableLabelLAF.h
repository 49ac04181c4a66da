#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** Draws a label in its own font, fitted onto at most two lines, whatever
    look-and-feel the label's parents use. */
class QX_ResizableLabelLAF : public juce::LookAndFeel_V4
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

} // namespace velmora
