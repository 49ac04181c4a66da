/*
 * Checks a file name chosen by the user against the POSIX or the Windows rules. Each returns a
 * sentence for the user, or empty text when the name passes. Only the first problem found is
 * reported.
 */
#include "io/FileNameRules.h"

namespace velmora
{

juce::String FileNameRules::posixProblem (const juce::String& name)
{
    if (name.containsChar ('/'))
        return "A name cannot contain \"/\", which separates folders. Please use another character, such as \"-\".";
    return {};
}

juce::String FileNameRules::windowsProblem (const juce::String& name)
{
    // Every character of the name is tested against this set.
    const juce::String refused ("\\/:*?\"<>|");
    for (auto c : name)
        if (refused.containsChar (c))
            return "A name cannot contain any of \\ / : * ? \" < > |, which Windows keeps for itself. "
                   "Please use another character, such as \"-\".";

    // Tested only after the refused characters, so a name with both problems reports the
    // character.
    if (name.endsWithChar ('.') || name.endsWithChar (' '))
        return "A name cannot end with a dot or a space: Windows would drop them. Please remove them.";

    // The device names stay devices with any extension ("NUL.vlp" is NUL too).
    static const juce::StringArray devices { "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$",
                                             "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
                                             "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9" };
    // The part before the first dot, with trailing spaces trimmed, compared ignoring case. "nul
    // .txt" becomes "nul" and is refused, while ".hidden" gives an empty stem that matches no
    // device.
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd();
    if (devices.contains (stem, true))
        return "\"" + stem + "\" names a device on Windows and cannot name a file. Please choose another name.";

    return {};
}

} // namespace velmora
