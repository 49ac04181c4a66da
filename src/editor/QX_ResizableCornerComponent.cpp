/*
 * Wraps the standard resize corner so it sits at restingAlpha until the pointer enters and shows
 * fully while the pointer is over it. A double-click sets the parent editor to resetWidth by
 * resetHeight, keeping its position.
 */
#include "editor/QX_ResizableCornerComponent.h"

namespace velmora
{

QX_ResizableCornerComponent::QX_ResizableCornerComponent (juce::Component* componentToResize,
                                                          juce::ComponentBoundsConstrainer* limits)
    : juce::ResizableCornerComponent (componentToResize, limits)
{
    setAlpha (restingAlpha);
}

void QX_ResizableCornerComponent::mouseEnter (const juce::MouseEvent&)
{
    // The alpha is compared first, so an enter or exit that leaves it unchanged skips the setAlpha
    // call.
    if (getAlpha() != 1.0f)
        setAlpha (1.0f);
}

void QX_ResizableCornerComponent::mouseExit (const juce::MouseEvent&)
{
    if (getAlpha() != restingAlpha)
        setAlpha (restingAlpha);
}

void QX_ResizableCornerComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    if (auto* editor = getParentComponent())
        editor->setBounds (editor->getX(), editor->getY(), resetWidth, resetHeight);
}

} // namespace velmora
