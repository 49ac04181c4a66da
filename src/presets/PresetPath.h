#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** A preset is known by its file: the path below the presets folder, with
    "/" between the parts on every platform ("User/Dup2/Same.vlp"). Two
    presets may share a name in different folders; they never share a path. */
class PresetPath
{
public:
    /** The path of `file` below `presetsFolder`, or empty text when the file
        lies elsewhere (or either is no absolute path). */
    static juce::String relative (const juce::File& presetsFolder, const juce::File& file);

    /** The file a relative path names below `presetsFolder`; File() for an
        empty path or one that would leave the folder ("../x.vlp"). */
    static juce::File resolve (const juce::File& presetsFolder, const juce::String& relativePath);

    /** Where the file really is, every link on its way resolved (its own
        path when it cannot be resolved, such as a file that is gone). */
    static juce::String realLocation (const juce::File& file);

    /** Whether a real location lies inside the presets folder's real location. */
    static bool isInside (const juce::String& realPath, const juce::File& presetsFolder);
};

} // namespace velmora
