#include "settings/QX_SettingsDocumentWindow.h"

namespace velmora
{

QX_SettingsDocumentWindow::QX_SettingsDocumentWindow()
    : juce::DocumentWindow ("Settings", juce::Colour (0xFF808080), juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (true);
}

bool QX_SettingsDocumentWindow::keyPressed (const juce::KeyPress& key)
{
    // Escape closes the window like its close button, whatever inside it has the focus.
    if (key != juce::KeyPress::escapeKey)
        return juce::DocumentWindow::keyPressed (key);
    closeButtonPressed();
    return true;
}

void QX_SettingsDocumentWindow::closeButtonPressed()
{
    setVisible (false);
}

} // namespace velmora
