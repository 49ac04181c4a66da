#include "lookandfeel/QX_ResizableLabel.h"

namespace velmora
{

QX_ResizableLabel::QX_ResizableLabel (const juce::String& componentName, const juce::String& initialText)
    : juce::Label (componentName)
{
    setText (initialText, juce::dontSendNotification);
}

void QX_ResizableLabel::paint (juce::Graphics& g)
{
    laf.drawLabel (g, *this);
}

} // namespace velmora
