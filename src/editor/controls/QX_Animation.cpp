#include "editor/controls/QX_Animation.h"

namespace velmora
{

QX_Animation::QX_Animation (FilmStrip strip)
    : filmStrip (std::move (strip))
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.0);
    setWantsKeyboardFocus (false);
    setAccessible (false); // an indicator; the footswitch tells the state
}

void QX_Animation::paint (juce::Graphics& g)
{
    filmStrip.drawFrame (g, currentFrame(), getLocalBounds());
}

} // namespace velmora
