#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** What a file system refuses in a file name the user chose, in words for
    the user. Both rule sets are plain text checks, so each is tested on
    every platform; the build says which one applies here. */
class FileNameRules
{
public:
    /** Linux and macOS: only "/" is refused. */
    static juce::String posixProblem (const juce::String& name);

    /** Windows: \ / : * ? " < > |, the device names (CON, NUL, COM1 ... with
        or without an extension) and a trailing dot or space. */
    static juce::String windowsProblem (const juce::String& name);

    /** The rules of the system the plug-in runs on; empty text when the name is fine. */
    static juce::String problemOnThisSystem (const juce::String& name);
};

} // namespace velmora
