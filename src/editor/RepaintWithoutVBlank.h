#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** JUCE 7.0.5 repaints a Windows window only at the display's vertical
    blank, which it learns from DXGI. Where DXGI has no output for the
    window's monitor (a virtual machine's basic display adapter, some remote
    sessions, Wine), the window is painted once and then never changes on
    screen, whatever the controls do. This watches for vertical blanks while
    the window is on screen and, once none has come for half a second,
    paints the window's pending changes itself, 60 times a second, until
    blanks come again. Where they come (every other Windows machine, and
    always on Linux and macOS) it only watches. */
class RepaintWithoutVBlank : private juce::Timer
{
public:
    /** `window` is the component whose peer paints: the editor or a top-level window. */
    explicit RepaintWithoutVBlank (juce::Component& window);
    ~RepaintWithoutVBlank() override;

    bool isPaintingItself() const noexcept { return paintingItself; }

private:
    void timerCallback() override;
    void blankArrived();

    juce::Component& window;
    juce::VBlankAttachment blanks;
    int watchesWithoutBlank = 0;
    bool paintingItself = false;

    JUCE_DECLARE_NON_COPYABLE (RepaintWithoutVBlank)
};

} // namespace velmora
