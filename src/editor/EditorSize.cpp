#include "editor/EditorSize.h"

namespace velmora
{

juce::Rectangle<int> EditorSize::usable (int width, int height)
{
    if (width >= minWidth && width <= maxWidth && height >= minHeight && height <= maxHeight)
        return { width, height };

    // Keep the stored width when there is one, else derive it from the height.
    const auto wanted = width > 0 ? (double) width : (height > 0 ? (double) height * aspectRatio : 0.0);
    const auto w = juce::jlimit (minWidth, maxWidth, juce::roundToInt (wanted));
    const auto h = juce::jlimit (minHeight, maxHeight, juce::roundToInt ((double) w / (double) aspectRatio));
    return { w, h };
}

} // namespace velmora
