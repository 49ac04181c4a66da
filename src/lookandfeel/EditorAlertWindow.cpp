#include "lookandfeel/EditorAlertWindow.h"

namespace velmora
{

EditorAlertWindow::EditorAlertWindow (const juce::String& title, const juce::String& message,
                                      juce::MessageBoxIconType iconType, juce::Component* overComponent)
    : juce::AlertWindow (title, message, iconType, overComponent)
{
    setLookAndFeel (&look);
}

EditorAlertWindow::~EditorAlertWindow()
{
    setLookAndFeel (nullptr);
}

float EditorAlertWindow::getDesktopScaleFactor() const
{
    const auto global = juce::Desktop::getInstance().getGlobalScaleFactor();
    return juce::jmax (juce::AlertWindow::getDesktopScaleFactor(), global * ReadableText::minimumScreenHeight / smallestFontHeight);
}

} // namespace velmora
