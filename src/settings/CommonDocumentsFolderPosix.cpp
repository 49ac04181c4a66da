/*
 * Resolves the shared data folder on macOS and other POSIX systems, and redirects it by rewriting
 * XDG_DATA_HOME, which path() reads on each call.
 */
#include "settings/CommonDocumentsFolder.h"

#include "io/Utf8Text.h"

#include <cstdlib>

namespace velmora
{

juce::String CommonDocumentsFolder::path()
{
   #if JUCE_MAC
    return "/Users/Shared";
   #else
    if (const auto* dataHome = std::getenv ("XDG_DATA_HOME"))
    {
        const auto configured = Utf8Text::fromCString (dataHome);
        if (configured.startsWithChar ('/'))
            return juce::File (configured).getFullPathName();
    }

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
        .getChildFile (".local/share")
        .getFullPathName();
   #endif
}

bool CommonDocumentsFolder::redirectTo (const juce::File& folder)
{
    // The final 1 overwrites any existing value; setenv returns 0 on success.
    return ::setenv ("XDG_DATA_HOME", folder.getFullPathName().toRawUTF8(), 1) == 0;
}

} // namespace velmora
