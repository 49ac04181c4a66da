/*
 * Gives the POSIX test run a private home by creating a folder with mkdtemp and pointing HOME and
 * XDG_DATA_HOME into it. A test can then swap XDG_DATA_HOME to a further fresh folder and later
 * swap it back. beginFreshDataRoot saves the current value in a file-local slot, and
 * endFreshDataRoot restores that value and clears the slot. Because there is only one slot,
 * begin/end pairs cannot nest: a second begin would replace the saved value with the first fresh
 * root.
 */
#include "TestPlatform.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support
{

namespace
{
// A function-local static keeps the saved value between the begin and end calls; an empty optional
// means XDG_DATA_HOME was unset.
std::optional<std::string>& previousDataHome()
{
    static std::optional<std::string> previous;
    return previous;
}
} // namespace

std::filesystem::path TestPlatform::makePrivateHome()
{
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the string's buffer
    // must be writable; if it fails, the whole run aborts.
    auto pattern = (std::filesystem::temp_directory_path() / "stompkin-test-XXXXXX").string();
    if (mkdtemp (pattern.data()) == nullptr)
        std::abort();

    const std::filesystem::path home (pattern);
    std::filesystem::create_directories (home / ".local" / "share");
    setenv ("HOME", home.c_str(), 1);
    setenv ("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
    return home;
}

juce::File TestPlatform::dataRoot()
{
    const auto* dataHome = std::getenv ("XDG_DATA_HOME");
    return dataHome == nullptr ? juce::File() : juce::File (juce::String (juce::CharPointer_UTF8 (dataHome)));
}

juce::File TestPlatform::beginFreshDataRoot()
{
    // The run's HOME is a private temporary folder (makePrivateHome).
    const juce::File home (juce::CharPointer_UTF8 (std::getenv ("HOME")));
    const auto temp = juce::String (std::filesystem::temp_directory_path().string());
    if (! home.getFullPathName().startsWith (temp))
        std::abort(); // never let a test write below a real home folder

    // A random 64-bit hex suffix keeps each fresh root distinct inside the run's home.
    const auto root = home.getChildFile ("data-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    root.createDirectory();

    if (const auto* old = std::getenv ("XDG_DATA_HOME"))
        previousDataHome() = std::string (old);
    setenv ("XDG_DATA_HOME", root.getFullPathName().toRawUTF8(), 1);
    return root;
}

void TestPlatform::endFreshDataRoot (const juce::File& root)
{
    // A variable that was unset before begin is unset again; the reset below empties the slot for
    // the next pair.
    if (auto& previous = previousDataHome())
        setenv ("XDG_DATA_HOME", previous->c_str(), 1);
    else
        unsetenv ("XDG_DATA_HOME");
    previousDataHome().reset();
    root.deleteRecursively();
}

} // namespace testing_support
