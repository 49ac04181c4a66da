#include "settings/CommonDocumentsFolder.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#include <windows.h>

namespace velmora
{

namespace
{
constexpr const wchar_t* overrideVariable = L"VELMORA_DATA_HOME";
} // namespace

juce::String CommonDocumentsFolder::path()
{
    // The process's own environment block, in UTF-16, as the host sees it.
    wchar_t buffer[32768];
    const auto length = GetEnvironmentVariableW (overrideVariable, buffer, (DWORD) std::size (buffer));
    if (length > 0 && length < std::size (buffer))
    {
        const juce::String configured (buffer, (size_t) length);
        if (juce::File::isAbsolutePath (configured))
            return juce::File (configured).getFullPathName();
    }
    return juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory).getFullPathName();
}

bool CommonDocumentsFolder::redirectTo (const juce::File& folder)
{
    return SetEnvironmentVariableW (overrideVariable, folder.getFullPathName().toWideCharPointer()) != 0;
}

} // namespace velmora
