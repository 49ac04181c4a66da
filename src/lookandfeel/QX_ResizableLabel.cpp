#include "lookandfeel/QX_ResizableLabel.h"

namespace velmora
{

QX_ResizableLabel::QX_ResizableLabel (const juce::String& nameOfComponent, const juce::String& initialText)
    : juce::Label (nameOfComponent)
{
    setText (initialText, juce::dontSendNotification);
}

void QX_ResizableLabel::paint (juce::Graphics& g)
{
    laf.drawLabel (g, *this);
}

} // namespace velmora
