#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The "Settings" desktop window. Closing it only hides it. */
class QX_SettingsDocumentWindow : public juce::DocumentWindow
{
public:
    QX_SettingsDocumentWindow();

    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_SettingsDocumentWindow)
};

} // namespace velmora
