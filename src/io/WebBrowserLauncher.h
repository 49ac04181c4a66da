#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

namespace velmora
{

/** Opens web pages in the user's browser, and folders in the file manager,
    through the system's opener ("xdg-open" on Linux, "open" on macOS, the
    shell's ShellExecute on Windows), given the address or path as its one
    argument: no command line is ever built from it. The address is checked
    and re-encoded first (WebAddress). Where the opener is a process of its
    own, the launcher collects it when it ends, so no finished process is
    left behind, and reports on the message thread when no browser could be
    started (the opener is missing or says it failed). Message thread only. */
class WebBrowserLauncher : private juce::Timer
{
public:
    WebBrowserLauncher();
    ~WebBrowserLauncher() override;

    /** Called with the address when it was refused or no browser could be started for it. */
    std::function<void (const juce::String& address)> onFailure;

    /** Starts the opener for the address without waiting for it. Returns
        false (after calling onFailure) when the address is refused or the
        opener cannot be started. */
    bool open (const juce::String& address);

    /** Called with the folder when it could not be shown. */
    std::function<void (const juce::File& folder)> onFolderFailure;

    /** Shows an existing folder (given by its absolute path) in the file
        manager without waiting for it; false (after calling onFolderFailure)
        when it is no such folder or the opener cannot be started. */
    bool openFolder (const juce::File& folder);

    /** Collects the openers that have ended and reports those that failed.
        The launcher's timer calls it; tests may call it directly. Returns
        how many openers are still running. */
    int collectFinished();

private:
    struct Running
    {
        int processId;
        juce::String address;
        bool isFolder = false;
    };

    void timerCallback() override;
    void fail (const Running& opener);
    bool start (const juce::String& argument, bool isFolder);

    std::vector<Running> running;

    JUCE_DECLARE_NON_COPYABLE (WebBrowserLauncher)
};

} // namespace velmora
