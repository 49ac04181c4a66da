#pragma once

#include <juce_core/juce_core.h>

namespace fuzzing
{

/** The private world a fuzz target runs in: its own home and data folder
    (on a memory file system where there is one, since the plug-in syncs
    every file it writes), JUCE's message manager, and no newsfeed. Files the
    inputs make the plug-in write stay inside `folder()`. */
class FuzzSandbox
{
public:
    /** Sets everything up on the first call; the folder goes away at exit. */
    static const FuzzSandbox& enter();

    const juce::File& folder() const noexcept { return root; }
    /** The data folder the plug-in's settings store looks in. */
    juce::File dataFolder() const { return root.getChildFile ("data"); }

private:
    FuzzSandbox();

    juce::File root;
};

/** A broken promise, not a sanitizer report: tells what and aborts, so
    libFuzzer keeps the input as a crash. */
void require (bool condition, const char* promise);

} // namespace fuzzing
