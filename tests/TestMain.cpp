// Test entry point: JUCE's message manager on the main thread, and a private
// home and data folder so no test ever touches the real user's files.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <filesystem>

namespace
{
std::filesystem::path makePrivateHome()
{
    auto pattern = (std::filesystem::temp_directory_path() / "stompkin-test-XXXXXX").string();
    if (mkdtemp (pattern.data()) == nullptr)
        std::abort();

    const std::filesystem::path home (pattern);
    std::filesystem::create_directories (home / ".local" / "share");
    setenv ("HOME", home.c_str(), 1);
    setenv ("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
    return home;
}
} // namespace

int main (int argc, char** argv)
{
    const auto home = makePrivateHome();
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
