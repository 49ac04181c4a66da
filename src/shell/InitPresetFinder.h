#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** Finds the start-up preset: a file "00 - INIT.vlp" in one of the direct
    sub-folders of the presets folder. */
class InitPresetFinder
{
public:
    static constexpr const char* presetName = "00 - INIT";
    static constexpr const char* presetExtension = ".vlp";

    /** Sub-folders and their files are visited in the order the file system
        lists them, neither sorted nor recursive; the name without extension
        must match exactly, letter case included. Files directly in the
        presets folder are not considered. Returns File() when none matches. */
    static juce::File find (const juce::String& presetsFolder);
};

} // namespace velmora
