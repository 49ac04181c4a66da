#include "shell/InitPresetFinder.h"

#include "io/FolderListing.h"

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
    for (const auto& folder : FolderListing::list (root))
    {
        if (! folder.isFolder || folder.name.startsWithChar ('.'))
            continue;
        for (const auto& entry : FolderListing::list (folder.file))
        {
            // The extension matches in any letter case, on every platform.
            if (! entry.isFolder && entry.file.hasFileExtension (presetExtension)
                && entry.file.getFileNameWithoutExtension() == presetName)
                return entry.file;
        }
    }

    return {};
}

} // namespace velmora
