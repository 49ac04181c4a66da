// Test entry point: JUCE's message manager on the main thread, and a private
// home and data folder so no test ever touches the real user's files.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "TestPlatform.h"

#include <filesystem>

int main (int argc, char** argv)
{
    const auto home = testing_support::TestPlatform::makePrivateHome();
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);
    return result;
}
