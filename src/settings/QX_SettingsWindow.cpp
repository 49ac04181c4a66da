#include "settings/QX_SettingsWindow.h"

namespace velmora
{

QX_SettingsWindow::QX_SettingsWindow (juce::Component* editor, QX_PluginSettings& settings, SettingsDialogs& dialogs,
                                      bool inStandalone)
    : panel (settings, dialogs, inStandalone), editorWindow (editor)
{
}

QX_SettingsWindow::~QX_SettingsWindow()
{
    if (documentWindow != nullptr)
        documentWindow->clearContentComponent();
}

void QX_SettingsWindow::show()
{
    if (documentWindow == nullptr)
        documentWindow = std::make_unique<QX_SettingsDocumentWindow>();

    documentWindow->setAlwaysOnTop (true);
    documentWindow->setContentNonOwned (&panel, true);
    documentWindow->centreAroundComponent (editorWindow, documentWindow->getWidth(), documentWindow->getHeight());
    documentWindow->setVisible (true);
    documentWindow->toFront (true);
    panel.grabKeyboardFocus(); // so Escape reaches it at once
}

bool QX_SettingsWindow::isShowing() const
{
    return documentWindow != nullptr && documentWindow->isVisible();
}

} // namespace velmora
