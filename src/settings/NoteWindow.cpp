/*
 * Builds a non-modal alert note with one OK button, put on the desktop rather than run modally;
 * the button, Return, Escape and the close request all route to dismiss().
 */
#include "settings/NoteWindow.h"

namespace velmora
{

NoteWindow::NoteWindow (const juce::String& title, const juce::String& message)
    : juce::AlertWindow (title, message, juce::MessageBoxIconType::NoIcon)
{
    addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    // The box's own buttons end a modal state this note never enters.
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->onClick = [this] { dismiss(); };
}

void NoteWindow::show()
{
    addToDesktop (getDesktopWindowStyleFlags());
    setAlwaysOnTop (true);
    centreAroundComponent (nullptr, getWidth(), getHeight());
    setVisible (true);
    toFront (true);
}

void NoteWindow::dismiss()
{
    // Only hides; the window stays alive until its owner destroys it.
    setVisible (false);
}

bool NoteWindow::keyPressed (const juce::KeyPress& key)
{
    // Other keys keep the alert window's default handling.
    if (key != juce::KeyPress::returnKey && key != juce::KeyPress::escapeKey)
        return juce::AlertWindow::keyPressed (key);
    dismiss();
    return true;
}

void NoteWindow::userTriedToCloseWindow()
{
    dismiss();
}

} // namespace velmora
