#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The editor's resize handle: drawn faintly at rest, so a user can find
    it, and fully while the pointer is over it; a double-click returns the
    editor to its reset size. */
class QX_ResizableCornerComponent : public juce::ResizableCornerComponent
{
public:
    static constexpr float restingAlpha = 0.45f;

    QX_ResizableCornerComponent (juce::Component* componentToResize, juce::ComponentBoundsConstrainer* constrainer);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    int resetWidth = 400;
    int resetHeight = 300;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_ResizableCornerComponent)
};

} // namespace velmora
