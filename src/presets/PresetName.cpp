#include "presets/PresetName.h"

#include "io/AtomicFileWriter.h"
#include "io/FileNameRules.h"
#include "presets/QX_PresetMenu.h"

namespace velmora
{

namespace
{
bool hasControlCharacter (const juce::String& name)
{
    for (auto c : name)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

size_t fileNameBytes (const juce::String& name)
{
    return name.getNumBytesAsUTF8() + juce::String (QX_PresetMenu::presetExtension).getNumBytesAsUTF8();
}
} // namespace

juce::String PresetName::problemWith (const juce::String& name)
{
    if (name.trim().isEmpty())
        return "The name is empty. Please type a name for the preset.";

    // What this system's file names may not hold; "\" and the like are fine
    // on Linux and macOS, so there they are left to the user.
    if (const auto problem = FileNameRules::problemOnThisSystem (name); problem.isNotEmpty())
        return problem;

    if (hasControlCharacter (name))
        return "A name cannot contain tabs, line breaks or other control characters.";

    // Such a file is hidden: the preset menu would never list it.
    if (name.startsWithChar ('.'))
        return "A name cannot start with \".\": the file would be hidden and never show in the preset menu.";

    if (const auto bytes = fileNameBytes (name); bytes > AtomicFileWriter::maximumNameBytes)
        return "The name is too long: a file name may take " + juce::String ((int) AtomicFileWriter::maximumNameBytes)
               + " bytes, and this one (with \"" + QX_PresetMenu::presetExtension + "\") takes " + juce::String ((int) bytes)
               + ". Letters beyond A to Z take two to four bytes each. Please shorten it.";

    return {};
}

juce::String PresetName::fromTyped (const juce::String& typed)
{
    const auto name = typed.trim();
    const auto extension = juce::String (QX_PresetMenu::presetExtension);
    return name.endsWithIgnoreCase (extension) ? name.dropLastCharacters (extension.length()).trimEnd() : name;
}

} // namespace velmora
