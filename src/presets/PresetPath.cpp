/*
 * Converts between preset files and "/"-separated paths below the presets folder, and compares
 * real locations with links resolved; nothing is kept between calls.
 */
#include "presets/PresetPath.h"

#include "io/Utf8Text.h"

#include <filesystem>

namespace velmora
{

juce::String PresetPath::relative (const juce::File& presetsFolder, const juce::File& file)
{
    if (presetsFolder == juce::File() || file == juce::File() || ! file.isAChildOf (presetsFolder))
        return {};

    const auto path = file.getRelativePathFrom (presetsFolder);
    // On Windows "User\Same.vlp" becomes "User/Same.vlp", so a stored path reads the same on every
    // platform.
    return juce::File::getSeparatorChar() == '/' ? path : path.replaceCharacter (juce::File::getSeparatorChar(), '/');
}

juce::File PresetPath::resolve (const juce::File& presetsFolder, const juce::String& relativePath)
{
    if (presetsFolder == juce::File() || relativePath.isEmpty())
        return {};

    const auto file = presetsFolder.getChildFile (relativePath);
    // getChildFile follows "..", so "../x.vlp" lands beside the folder and is refused here.
    return file.isAChildOf (presetsFolder) ? file : juce::File();
}

juce::String PresetPath::realLocation (const juce::File& file)
{
    std::error_code error;
    const auto real = std::filesystem::weakly_canonical (std::filesystem::path (file.getFullPathName().toStdString()), error);
    // weakly_canonical resolves what exists and keeps the rest as written; only an error falls
    // back to the plain path.
    return error ? file.getFullPathName() : Utf8Text::fromCString (real.string().c_str());
}

bool PresetPath::isInside (const juce::String& realPath, const juce::File& presetsFolder)
{
    if (presetsFolder == juce::File())
        return false;
    const auto folder = realLocation (presetsFolder);
    return juce::File (realPath).isAChildOf (juce::File (folder));
}

} // namespace velmora
