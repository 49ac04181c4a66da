#include "lookandfeel/QX_TextButton.h"

namespace velmora
{

QX_TextButton::QX_TextButton (juce::Colour textColourOff, juce::Colour textColourOn)
{
    laf.setColour (juce::TextButton::textColourOffId, textColourOff);
    laf.setColour (juce::TextButton::textColourOnId, textColourOn);
    setLookAndFeel (&laf);
}

QX_TextButton::~QX_TextButton()
{
    bubble.reset();
    setLookAndFeel (nullptr);
}

void QX_TextButton::setHelp (const juce::String& textToShow, juce::Component* parentForBubble, bool compact)
{
    helpText = textToShow;
    popupParent = parentForBubble;
    compactHelp = compact;
    helpEnabled = true;
}

void QX_TextButton::mouseEnter (const juce::MouseEvent&)
{
    // The hover state is left alone here on purpose: the button lights up
    // once it is pressed or dragged, not merely touched.
    if (helpEnabled)
        startTimer (helpDelayMs);
}

void QX_TextButton::mouseExit (const juce::MouseEvent&)
{
    if (helpEnabled)
    {
        bubble.reset();
        stopTimer();
    }
    setState (juce::Button::buttonNormal);
}

bool QX_TextButton::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::spaceKey || key == juce::KeyPress::returnKey)
    {
        if (isEnabled())
            triggerClick();
        return true;
    }
    return juce::TextButton::keyPressed (key);
}

void QX_TextButton::timerCallback()
{
    if (helpEnabled)
    {
        bubble = std::make_unique<helpPopupDisplayComponent> (
            *this, juce::Font (compactHelp ? 12.0f : 24.0f, juce::Font::plain));
        if (popupParent != nullptr)
            popupParent->addAndMakeVisible (*bubble);
        else
            bubble->addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
        bubble->setVisible (true);
    }

    if (bubble != nullptr)
    {
        bubble->setText (helpText);
        bubble->setPosition (this, 15, 10);
        bubble->repaint();
    }
    stopTimer();
}

} // namespace velmora
