/*
 * Gives the Windows test run a private folder under the temp directory and points
 * VELMORA_DATA_HOME at its data child. Begin/end pairs switch that variable to a further fresh
 * folder and back. The previous root is kept in a file-local static, so pairs cannot nest.
 */
#include "TestPlatform.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>

namespace testing_support
{

namespace
{
// The plug-in's data folder on Windows is the common documents folder unless
// this names another (settings/CommonDocumentsFolderWindows.cpp).
constexpr const wchar_t* dataVariable = L"VELMORA_DATA_HOME";

juce::File& previousDataRoot()
{
    // A function-local static holds the root saved by beginFreshDataRoot until endFreshDataRoot
    // writes it back.
    static juce::File previous;
    return previous;
}

void setDataRoot (const juce::File& folder)
{
    SetEnvironmentVariableW (dataVariable, folder.getFullPathName().toWideCharPointer());
}
} // namespace

std::filesystem::path TestPlatform::makePrivateHome()
{
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("stompkin-test-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    // Creating data also creates the random-named home above it; if creation fails, the run
    // aborts.
    if (! home.getChildFile ("data").createDirectory())
        std::abort();
    setDataRoot (home.getChildFile ("data"));
    return std::filesystem::path (home.getFullPathName().toWideCharPointer());
}

juce::File TestPlatform::dataRoot()
{
    // 32768 wide characters is the largest environment value. A result of 0 (unset or empty), or a
    // length not below the buffer size, gives an empty File.
    wchar_t buffer[32768];
    const auto length = GetEnvironmentVariableW (dataVariable, buffer, (DWORD) std::size (buffer));
    return length > 0 && length < std::size (buffer) ? juce::File (juce::String (buffer, (size_t) length)) : juce::File();
}

juce::File TestPlatform::beginFreshDataRoot()
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("stompkin-data-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    if (! root.createDirectory())
        std::abort();
    // Saved before the switch; if the variable was unset, this is an empty File, and that empty
    // path is what endFreshDataRoot writes back.
    previousDataRoot() = dataRoot();
    setDataRoot (root);
    return root;
}

void TestPlatform::endFreshDataRoot (const juce::File& root)
{
    setDataRoot (previousDataRoot());
    root.deleteRecursively();
}

} // namespace testing_support
