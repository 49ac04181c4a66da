#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The smallest text the editor puts in a menu, bubble or box: an 11-pixel
    type size on the screen, whatever size the editor is shown at. Fonts are
    given in design pixels and shown scaled, so the floor in design pixels
    grows as the editor shrinks. */
struct ReadableText
{
    static constexpr float minimumTypeSize = 11.0f;
    // JUCE measures a font from the top of its accents to the bottom of its
    // descenders, about 1.2 times the type size for the editor's faces.
    static constexpr float minimumScreenHeight = minimumTypeSize * 1.2f;

    /** The least font height, in the component's own pixels, that shows
        at least the minimum on the screen. */
    static float minimumHeightIn (const juce::Component* component);

    /** The font, made taller where it would show smaller than the minimum. */
    static juce::Font atLeastReadable (juce::Font font, const juce::Component* component);

    /** The component a menu with these options is drawn in (its parent). */
    static const juce::Component* menuHost (const juce::PopupMenu::Options& options);
};

} // namespace velmora
