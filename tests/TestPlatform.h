#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>

namespace testing_support
{

/** What the test programs ask of the system they run on, so that no test
    ever touches a real user's files: a private home and data folder for the
    run (HOME and XDG_DATA_HOME on Linux, VELMORA_DATA_HOME on Windows, the
    variables the plug-in finds its folders by). */
class TestPlatform
{
public:
    /** Called once before any test: the run's private home folder, removed after the run. */
    static std::filesystem::path makePrivateHome();

    /** The folder below which the plug-in keeps Velmora/ right now. */
    static juce::File dataRoot();

    /** Gives the plug-in a fresh, empty data root for a while; returns it. */
    static juce::File beginFreshDataRoot();

    /** Puts the previous data root back and removes what the test left in the fresh one. */
    static void endFreshDataRoot (const juce::File& root);
};

} // namespace testing_support
