#include "settings/CommonDocumentsFolder.h"

#include "io/Utf8Text.h"

#include <cstdlib>

namespace velmora
{

juce::String CommonDocumentsFolder::path()
{
   #if JUCE_MAC
    return "/Users/Shared";
   #elif JUCE_LINUX || JUCE_BSD
    // Read on every call: the folder follows the environment the host runs in.
    if (const auto* dataHome = std::getenv ("XDG_DATA_HOME"))
    {
        const auto configured = Utf8Text::fromCString (dataHome);
        if (configured.startsWithChar ('/'))
            return juce::File (configured).getFullPathName();
    }

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
        .getChildFile (".local/share")
        .getFullPathName();
   #else
    return juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory).getFullPathName();
   #endif
}

} // namespace velmora
