#include "settings/QX_SettingsDocumentWindow.h"

namespace velmora
{

QX_SettingsDocumentWindow::QX_SettingsDocumentWindow()
    : juce::DocumentWindow ("Settings", juce::Colour (0xFF808080), juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (true);
}

void QX_SettingsDocumentWindow::closeButtonPressed()
{
    setVisible (false);
}

} // namespace velmora
