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
    /** The label's font, never smaller on the screen than the readable size. */
    static juce::Font drawnFont (const juce::Label& label);
};

} // namespace velmora
