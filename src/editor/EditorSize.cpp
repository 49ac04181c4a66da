/*
 * Turns stored or requested sizes into window sizes within the editor's limits at its fixed
 * aspect: usable repairs a stored size, largestWithin finds the biggest size a room allows, and
 * fitted chooses between a wanted size and that largest one.
 */
#include "editor/EditorSize.h"

#include <cmath>

namespace velmora
{

juce::Rectangle<int> EditorSize::usable (int width, int height)
{
    if (width >= minWidth && width <= maxWidth && height >= minHeight && height <= maxHeight)
        return { width, height };

    // Keep the stored width when there is one, else derive it from the height.
    const auto wanted = width > 0 ? (double) width : (height > 0 ? (double) height * aspectRatio : 0.0);
    // Example: width 0 and height 600 give just under 777.5, so w is 777, and h is 777 /
    // 1.2958333, about 599.6, rounded to 600.
    const auto w = juce::jlimit (minWidth, maxWidth, juce::roundToInt (wanted));
    const auto h = juce::jlimit (minHeight, maxHeight, juce::roundToInt ((double) w / (double) aspectRatio));
    return { w, h };
}

juce::Rectangle<int> EditorSize::largestWithin (int roomWidth, int roomHeight)
{
    auto w = juce::jmin (maxWidth, roomWidth, (int) std::floor ((double) roomHeight * (double) aspectRatio));
    auto heightFor = [] (int width) { return juce::roundToInt ((double) width / (double) aspectRatio); };
    while (w > minWidth && heightFor (w) > roomHeight) // rounding may add a pixel
        --w;
    // A room too small even for the minimum still gets the minimum size, which can overflow that
    // room.
    if (w <= minWidth)
        return { minWidth, minHeight };
    return { w, juce::jlimit (minHeight, maxHeight, heightFor (w)) };
}

juce::Rectangle<int> EditorSize::fitted (juce::Rectangle<int> wanted, juce::Rectangle<int> largest)
{
    if (wanted.getWidth() <= largest.getWidth() && wanted.getHeight() <= largest.getHeight())
        return wanted.withZeroOrigin();
    return largest.withZeroOrigin();
}

} // namespace velmora
