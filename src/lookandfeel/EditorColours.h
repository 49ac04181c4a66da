#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora::EditorColours
{
// The editor's two theme colours and their translucent forms (alpha 0xD9),
// used by menus, bubbles and value text boxes.
inline const juce::Colour cream { 0xFFF0E9DE };
inline const juce::Colour dark { 0xFF3F3F3F };
inline const juce::Colour creamTranslucent { 0xD9F0E9DE };
inline const juce::Colour darkTranslucent { 0xD93F3F3F };
} // namespace velmora::EditorColours
