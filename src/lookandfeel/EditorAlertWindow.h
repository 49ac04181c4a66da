#pragma once

#include "lookandfeel/EditorAlertLookAndFeel.h"
#include "lookandfeel/ReadableText.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A question or note shown over the editor. It takes the editor's scale,
    as JUCE's boxes do, but never so small that its text (16 px at 1:1)
    falls below the editor's smallest readable text. It carries its own
    look-and-feel: it may outlive the editor that asked the question. */
class EditorAlertWindow : public juce::AlertWindow
{
public:
    static constexpr float smallestFontHeight = 16.0f; // the message and button fonts

    EditorAlertWindow (const juce::String& title, const juce::String& message, juce::MessageBoxIconType iconType,
                       juce::Component* overComponent);

    ~EditorAlertWindow() override;

    float getDesktopScaleFactor() const override;

private:
    EditorAlertLookAndFeel look;
};

} // namespace velmora
