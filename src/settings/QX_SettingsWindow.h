#pragma once

#include "settings/QX_SettingsDocumentWindow.h"
#include "settings/SettingsGUI.h"

namespace velmora
{

/** Owns the settings panel and the desktop window that shows it. The panel
    is built with the editor; the desktop window only when it is first shown,
    so an editor that never opens the settings creates no extra window. */
class QX_SettingsWindow : public juce::Component
{
public:
    QX_SettingsWindow (juce::Component* editorWindow, QX_PluginSettings& settings, SettingsDialogs& dialogs,
                       bool inStandalone = false);
    ~QX_SettingsWindow() override;

    /** Shows the panel on top of other windows, centred over the editor. */
    void show();
    bool isShowing() const;

    SettingsGUI panel;

private:
    juce::Component* editorWindow;
    std::unique_ptr<QX_SettingsDocumentWindow> documentWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_SettingsWindow)
};

} // namespace velmora
