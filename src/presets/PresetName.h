#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** The rules a preset's name has to follow, because it becomes a file name
    below the presets folder and the menu shows it as it is. */
class PresetName
{
public:
    /** Why `name` (without ".vlp") cannot name a preset, in words for the
        user; empty text when it can. */
    static juce::String problemWith (const juce::String& name);

    /** The name someone typed: without surrounding blanks and without the
        extension, when they typed it. */
    static juce::String fromTyped (const juce::String& typed);
};

} // namespace velmora
