#include "FuzzSandbox.h"

#include "newsfeed/NewsfeedService.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzing
{

namespace
{
juce::File makeRootFolder()
{
    const juce::File shm ("/dev/shm");
    const auto parent = shm.isDirectory() ? shm : juce::File::getSpecialLocation (juce::File::tempDirectory);
    auto pattern = parent.getChildFile ("stompkin-fuzz-XXXXXX").getFullPathName().toStdString();
    if (mkdtemp (pattern.data()) == nullptr)
        std::abort();
    return juce::File (pattern);
}

juce::File sandboxRoot;

void removeSandbox()
{
    sandboxRoot.deleteRecursively();
}
} // namespace

FuzzSandbox::FuzzSandbox() : root (makeRootFolder())
{
    sandboxRoot = root;
    std::atexit (removeSandbox);

    dataFolder().createDirectory();
    setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_DATA_HOME", dataFolder().getFullPathName().toRawUTF8(), 1);

    // Never a request from a fuzz run, whatever an input holds.
    velmora::NewsfeedService::setAllowedInThisProcess (false);

    juce::MessageManager::getInstance();
}

const FuzzSandbox& FuzzSandbox::enter()
{
    static const FuzzSandbox sandbox;
    return sandbox;
}

void require (bool condition, const char* promise)
{
    if (condition)
        return;

    std::fprintf (stderr, "\n== broken promise: %s\n", promise);
    std::abort();
}

} // namespace fuzzing
