#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** The folder shared by all users of the machine below which the maker's
    folders live: /Users/Shared on macOS, the user's XDG data folder on Linux
    ($XDG_DATA_HOME, or ~/.local/share when that is unset or not absolute),
    and the machine's common documents folder on Windows
    (C:\Users\Public\Documents; %VELMORA_DATA_HOME% instead when that names
    an absolute folder). No trailing separator. Read on every call: the
    folder follows the environment the host runs in. */
class CommonDocumentsFolder
{
public:
    static juce::String path();

    /** Points path() at `folder` for this process and the plug-ins it
        loads, through the variable above: a host that renders offline
        gives the plug-in a private tree this way. */
    static bool redirectTo (const juce::File& folder);
};

} // namespace velmora
