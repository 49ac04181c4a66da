#include "newsfeed/notificationIcon.h"

namespace velmora
{

notificationIcon::notificationIcon()
{
    setInterceptsMouseClicks (false, false);
}

void notificationIcon::setNumber (int newNumber)
{
    number = newNumber;
    repaint();
}

void notificationIcon::paint (juce::Graphics& g)
{
    if (number <= 0)
        return;

    g.setColour (juce::Colour (0xFFB22C2C));
    g.fillRoundedRectangle (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f, 4.0f);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font());
    g.drawFittedText (juce::String (number), 3, 3, getWidth() - 6, getHeight() - 6, juce::Justification::centred, 1);
}

} // namespace velmora
