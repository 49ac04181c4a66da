#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** Where everything that is not a parameter's control sits in the editor's
    1400 x 1080 design pixels (the parameters' controls are placed by the
    parameter table). The window is drawn at this size and scaled as a whole. */
namespace WindowLayout
{
constexpr int width = 1400, height = 1080;

inline const juce::Rectangle<int> logoMenu { 20, 20, 206, 58 };
inline const juce::Rectangle<float> logo { 24.0f, 24.0f, 0.0f, 0.0f }; // drawn at 0.24 of the drawing's size
constexpr float logoScale = 0.24f;

// The preset bar: the menu in the middle, square buttons of its height on
// both sides (left of it: the toggles, randomise, reload, previous; right:
// next, save, delete), the news bell after them.
inline const juce::Rectangle<int> presetMenu { width / 2 - 225, 12, 450, 54 };
constexpr int barButton = 54;
inline const juce::Rectangle<int> versionLabel { (width - 496) / 2, 52, 496, 54 };
constexpr int newsBellOverlap = 20, newsBellSize = 80;

// The pedal body is centred; the lamp sits between its knobs and its footswitch.
inline const juce::Rectangle<int> lamp { 684, 610, 42, 43 };
inline const juce::Rectangle<int> footswitchSize { 0, 0, 84, 98 };

// Below the pedal: each small knob under its caption.
constexpr int captionWidth = 110, captionHeight = 24, captionRoom = 6;
constexpr int smallKnobSize = 34, smallKnobGap = 6;
} // namespace WindowLayout

} // namespace velmora
