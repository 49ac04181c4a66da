#include "settings/CommonDocumentsFolder.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace velmora
{

namespace
{
constexpr const wchar_t* overrideVariable = L"VELMORA_DATA_HOME";
} // namespace

juce::String CommonDocumentsFolder::path()
{
    // The process's own environment block, in UTF-16, as the host sees it:
    // asked for the length first, then read.
    if (const auto needed = GetEnvironmentVariableW (overrideVariable, nullptr, 0); needed > 1)
    {
        std::wstring value (needed, L'\0');
        const auto length = GetEnvironmentVariableW (overrideVariable, value.data(), needed);
        const juce::String configured (value.c_str(), (size_t) std::min<DWORD> (length, needed));
        if (length > 0 && length < needed && juce::File::isAbsolutePath (configured))
            return juce::File (configured).getFullPathName();
    }
    return juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory).getFullPathName();
}

bool CommonDocumentsFolder::redirectTo (const juce::File& folder)
{
    return SetEnvironmentVariableW (overrideVariable, folder.getFullPathName().toWideCharPointer()) != 0;
}

} // namespace velmora
