/*
 * The platform-independent part of the launcher. open and openFolder refuse bad input through fail
 * before handing an argument to the platform's start, and the timer keeps polling collectFinished
 * until no opener is left running.
 */
#include "io/WebBrowserLauncher.h"

#include "io/WebAddress.h"

namespace velmora
{

WebBrowserLauncher::WebBrowserLauncher() = default;

bool WebBrowserLauncher::open (const juce::String& address)
{
    const auto checked = WebAddress::forBrowser (address);
    if (checked.isEmpty())
    {
        // The address as given, not the checked form, goes to onFailure; -1 marks that no process
        // was started.
        fail ({ -1, address, false });
        return false;
    }
    return start (checked, false);
}

bool WebBrowserLauncher::openFolder (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    if (! juce::File::isAbsolutePath (path) || ! folder.isDirectory())
    {
        fail ({ -1, path, true });
        return false;
    }
    return start (path, true);
}

void WebBrowserLauncher::timerCallback()
{
    if (collectFinished() == 0)
        stopTimer();
}

void WebBrowserLauncher::fail (const Running& opener)
{
    // Only the callback matching the kind of request is called; an unset callback is skipped.
    if (opener.isFolder && onFolderFailure)
        onFolderFailure (juce::File (opener.address));
    else if (! opener.isFolder && onFailure)
        onFailure (opener.address);
}

} // namespace velmora
