#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

namespace velmora
{

/** Opens web pages in the user's browser through the system's opener
    ("xdg-open" on Linux, "open" on macOS), started directly with the address
    as its one argument: no shell ever reads the address. The address is
    checked and re-encoded first (WebAddress). The opener runs on its own;
    the launcher collects it when it ends, so no finished process is left
    behind, and reports on the message thread when no browser could be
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

    /** Collects the openers that have ended and reports those that failed.
        The launcher's timer calls it; tests may call it directly. Returns
        how many openers are still running. */
    int collectFinished();

private:
    struct Running
    {
        int processId;
        juce::String address;
    };

    void timerCallback() override;
    void fail (const juce::String& address);

    std::vector<Running> running;

    JUCE_DECLARE_NON_COPYABLE (WebBrowserLauncher)
};

} // namespace velmora
