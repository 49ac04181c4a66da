#pragma once

#include "lookandfeel/EditorAlertLookAndFeel.h"
#include "lookandfeel/ReadableText.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A question or note shown over the editor. It takes the editor's scale,
    as JUCE's boxes do, but never so small that its text (16 px at 1:1)
    falls below the editor's smallest readable text. Its text is broken into
    lines of at most `maximumTextWidth` (a long path too, which has no space
    to break at), so a long message makes a taller box, not a wider one. It
    carries its own look-and-feel: it may outlive the editor that asked the
    question. */
class EditorAlertWindow : public juce::AlertWindow
{
public:
    static constexpr float smallestFontHeight = 16.0f; // the message and button fonts
    static constexpr float maximumTextWidth = 480.0f;  // about 60 characters

    /** The message in lines no wider than `width` in this font, each held
        together by no-break spaces. */
    static juce::String wrapped (const juce::String& message, const juce::Font& font, float width);

    EditorAlertWindow (const juce::String& title, const juce::String& message, juce::MessageBoxIconType iconType,
                       juce::Component* overComponent);

    /** A box with JUCE's buttons and keys (Return for the first button,
        Escape for the one that declines), as a look-and-feel creates it. */
    static EditorAlertWindow* create (const juce::String& title, const juce::String& message, const juce::String& button1,
                                      const juce::String& button2, const juce::String& button3,
                                      juce::MessageBoxIconType iconType, int numButtons,
                                      juce::Component* associatedComponent);

    ~EditorAlertWindow() override;

    float getDesktopScaleFactor() const override;

private:
    EditorAlertLookAndFeel look;
};

} // namespace velmora
