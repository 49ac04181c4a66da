#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** The folder shared by all users of the machine below which the maker's
    folders live: /Users/Shared on macOS, the user's XDG data folder on Linux
    ($XDG_DATA_HOME, or ~/.local/share when that is unset or not absolute), and
    the platform's common documents folder elsewhere. No trailing separator. */
class CommonDocumentsFolder
{
public:
    static juce::String path();
};

} // namespace velmora
