#include "shell/InitPresetFinder.h"

namespace velmora
{

juce::File InitPresetFinder::find (const juce::String& presetsFolder)
{
    if (! juce::File::isAbsolutePath (presetsFolder))
        return {};

    const juce::File root (presetsFolder);
    if (! root.isDirectory())
        return {};

    // Hidden folders are a factory bank being staged, not presets.
    for (const auto& folder : juce::RangedDirectoryIterator (root, false, "*", juce::File::findDirectories | juce::File::ignoreHiddenFiles))
        for (const auto& entry : juce::RangedDirectoryIterator (folder.getFile(), false, "*", juce::File::findFiles))
        {
            // The extension matches in any letter case, on every platform.
            const auto file = entry.getFile();
            if (file.hasFileExtension (presetExtension) && file.getFileNameWithoutExtension() == presetName)
                return file;
        }

    return {};
}

} // namespace velmora
