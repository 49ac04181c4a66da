#include "presets/PresetPath.h"

namespace velmora
{

juce::String PresetPath::relative (const juce::File& presetsFolder, const juce::File& file)
{
    if (presetsFolder == juce::File() || file == juce::File() || ! file.isAChildOf (presetsFolder))
        return {};

    const auto path = file.getRelativePathFrom (presetsFolder);
    return juce::File::getSeparatorChar() == '/' ? path : path.replaceCharacter (juce::File::getSeparatorChar(), '/');
}

juce::File PresetPath::resolve (const juce::File& presetsFolder, const juce::String& relativePath)
{
    if (presetsFolder == juce::File() || relativePath.isEmpty())
        return {};

    const auto file = presetsFolder.getChildFile (relativePath);
    return file.isAChildOf (presetsFolder) ? file : juce::File();
}

} // namespace velmora
