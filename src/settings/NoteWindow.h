#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A note with one OK button, on top of the other windows but not modal:
    unlike JUCE's message box it blocks nothing, so the Standalone's window
    still closes while it is up. OK, Return, Escape or the close request
    hide it. */
class NoteWindow : public juce::AlertWindow
{
public:
    NoteWindow (const juce::String& title, const juce::String& message);

    /** Shows it in the middle of the screen, in front. */
    void show();
    void dismiss();

    bool keyPressed (const juce::KeyPress& key) override;
    void userTriedToCloseWindow() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteWindow)
};

} // namespace velmora
