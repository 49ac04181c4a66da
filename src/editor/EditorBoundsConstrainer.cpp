/*
 * Resets the size limits at the start of every bounds check, so the maximum is whatever
 * largestSize returns at that moment, or the fixed EditorSize maximum while it is unset; the base
 * constrainer then applies those limits and the aspect.
 */
#include "editor/EditorBoundsConstrainer.h"

#include "editor/EditorSize.h"

namespace velmora
{

void EditorBoundsConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                           const juce::Rectangle<int>& limits, bool isStretchingTop,
                                           bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight)
{
    const auto largest = largestSize ? largestSize() : juce::Rectangle<int> (EditorSize::maxWidth, EditorSize::maxHeight);
    setSizeLimits (EditorSize::minWidth, EditorSize::minHeight, largest.getWidth(), largest.getHeight());
    // This runs after setSizeLimits, so this step's check already uses the new maximum.
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits, isStretchingTop, isStretchingLeft,
                                                   isStretchingBottom, isStretchingRight);
}

} // namespace velmora
