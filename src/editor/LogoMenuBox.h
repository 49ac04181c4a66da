#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The invisible box over the Velmora logo that opens the logo menu. Its
    menu is built afresh each time it opens, so the Size entries tick the
    size the editor was asked for and say what a size gets on the current
    screen (a plain combo box would tick its own selection instead). Keys
    only open it: the arrows never choose an entry behind the user's back. */
class LogoMenuBox : public juce::ComboBox
{
public:
    explicit LogoMenuBox (const juce::String& name);

    /** The size the editor was asked for and the largest that fits on its screen. */
    void setSizes (juce::Rectangle<int> wanted, juce::Rectangle<int> largest);

    /** The menu as it opens now. */
    juce::PopupMenu currentMenu() const;

    void showPopup() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    juce::Rectangle<int> wantedSize;
    juce::Rectangle<int> largestSize { 1866, 1440 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LogoMenuBox)
};

} // namespace velmora
