#include "io/WebBrowserLauncher.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

namespace velmora
{

namespace
{
/** The shell's own call with the address or folder as its file: no command
    line is built from it. Folders take the "explore" verb, which applies to
    folders only, so a folder's name never decides what runs. */
bool shellOpen (const juce::String& argument, bool isFolder)
{
    const auto result = ShellExecuteW (nullptr, isFolder ? L"explore" : L"open", argument.toWideCharPointer(),
                                       nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR> (result) > 32;
}
} // namespace

WebBrowserLauncher::~WebBrowserLauncher()
{
    stopTimer();
}

bool WebBrowserLauncher::start (const juce::String& argument, bool isFolder)
{
    // The shell reports at once whether it could hand the address over.
    if (shellOpen (argument, isFolder))
        return true;
    fail ({ -1, argument, isFolder });
    return false;
}

int WebBrowserLauncher::collectFinished()
{
    return 0; // nothing is left running to collect
}

} // namespace velmora
