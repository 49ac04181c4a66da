#pragma once

#include "lookandfeel/QX_TextButtonLAF.h"
#include "lookandfeel/helpPopupDisplayComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A text button that carries its own look (flat fill, one font) and, when
    help is enabled, shows its help text in a bubble below itself once the
    pointer has rested on it for half a second. */
class QX_TextButton : public juce::TextButton,
                      public juce::Timer
{
public:
    static constexpr int helpDelayMs = 500;

    QX_TextButton (juce::Colour textColourOff, juce::Colour textColourOn);
    ~QX_TextButton() override;

    void setHelp (const juce::String& text, juce::Component* parentForBubble, bool compact = false);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;
    /** Return or space presses it, as a click does. */
    bool keyPressed (const juce::KeyPress& key) override;

    helpPopupDisplayComponent* getHelpBubble() const noexcept { return bubble.get(); }

    QX_TextButtonLAF laf;
    juce::String helpText;
    bool compactHelp = false;
    juce::Component* popupParent = nullptr;
    bool helpEnabled = false;

private:
    std::unique_ptr<helpPopupDisplayComponent> bubble;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_TextButton)
};

} // namespace velmora
