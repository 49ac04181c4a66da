#include "editor/controls/KnobDrag.h"

namespace velmora
{

bool KnobDrag::handles (const juce::ModifierKeys& mods)
{
    return ! (mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown());
}

double KnobDrag::follow (double proportion, juce::Point<float> at, bool fine)
{
    const auto pixels = (double) (last.y - at.y);
    last = at;
    const auto perPixel = 1.0 / (pixelsForFullRange * (fine ? fineFactor : 1.0));
    return juce::jlimit (0.0, 1.0, proportion + pixels * perPixel);
}

} // namespace velmora
