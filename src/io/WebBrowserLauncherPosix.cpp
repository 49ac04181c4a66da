/*
 * Starts the system opener with posix_spawnp and tracks each process until waitpid reports that it
 * has ended. start records a Running entry and arms a 250 ms timer, and collectFinished reaps
 * ended entries and reports failed exits through fail. Entries still running when a launcher is
 * destroyed move to a process-wide orphan list, guarded by a mutex, which any later launcher's
 * collectFinished reaps.
 */
#include "io/WebBrowserLauncher.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;

namespace velmora
{

namespace
{
constexpr int collectIntervalMs = 250;

const char* openerProgram()
{
   #if JUCE_MAC
    return "/usr/bin/open";
   #else
    // posix_spawnp looks this up through PATH; on macOS an absolute path is used instead.
    return "xdg-open";
   #endif
}

/** Openers still running when their launcher went away (the editor was
    closed); the next launcher collects them. */
std::vector<int>& orphans()
{
    // Function-local statics, so the list and its lock are created on first use by any launcher.
    static std::vector<int> list;
    return list;
}

std::mutex& orphansLock()
{
    static std::mutex lock;
    return lock;
}

enum class Ended { no, succeeded, failed };

Ended hasEnded (int processId)
{
    int status = 0;
    // WNOHANG makes this a non-blocking poll. A reaped process cannot be waited on again, so each
    // id leaves its list once an end is reported.
    const auto result = ::waitpid (processId, &status, WNOHANG);
    if (result == 0)
        return Ended::no;
    if (result < 0)
        return Ended::succeeded; // collected elsewhere (a host that ignores SIGCHLD): nothing to report
    // A death by signal or a non-zero exit status counts as failure.
    return WIFEXITED (status) && WEXITSTATUS (status) == 0 ? Ended::succeeded : Ended::failed;
}

/** The opener in a process group of its own, with the standard signal
    dispositions, its input from /dev/null and none of the host's other
    files open. */
int spawnOpener (const juce::String& address)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init (&actions);
    posix_spawnattr_init (&attributes);

    // Descriptor 0 is reopened on /dev/null. With glibc 2.34 or later every descriptor from 3 on
    // is closed, and on macOS CLOEXEC_DEFAULT closes every descriptor the actions do not name.
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
   #if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np (&actions, 3);
   #endif

    sigset_t noSignals, defaults;
    sigemptyset (&noSignals);
    sigemptyset (&defaults);
    // These signals are reset to their default action in the child and its mask is emptied, so a
    // host that ignores SIGPIPE or blocks SIGCHLD does not pass that on.
    for (const auto s : { SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXFSZ })
        sigaddset (&defaults, s);
    short flags = POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
   #if JUCE_MAC
    flags |= POSIX_SPAWN_CLOEXEC_DEFAULT;
   #endif
    posix_spawnattr_setflags (&attributes, flags);
    // Group 0 puts the child in a new group whose id is its own pid, so signals sent to the host's
    // group do not reach it.
    posix_spawnattr_setpgroup (&attributes, 0);
    posix_spawnattr_setsigmask (&attributes, &noSignals);
    posix_spawnattr_setsigdefault (&attributes, &defaults);

    // Local copies provide the non-const char buffers that argv needs, and they outlive the spawn
    // call.
    std::string program (openerProgram()), argument (address.toStdString());
    char* arguments[] = { program.data(), argument.data(), nullptr };

    pid_t processId = 0;
    // posix_spawnp returns an error number instead of setting errno; any non-zero value becomes
    // -1.
    const auto error = ::posix_spawnp (&processId, program.c_str(), &actions, &attributes, arguments, environ);

    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);
    return error == 0 ? (int) processId : -1;
}
} // namespace

WebBrowserLauncher::~WebBrowserLauncher()
{
    stopTimer();
    // Only openers still running are handed on; hasEnded reaps the others here.
    const std::lock_guard<std::mutex> guard (orphansLock());
    for (const auto& opener : running)
        if (hasEnded (opener.processId) == Ended::no)
            orphans().push_back (opener.processId);
}

bool WebBrowserLauncher::start (const juce::String& argument, bool isFolder)
{
    const auto processId = spawnOpener (argument);
    if (processId < 0)
    {
        fail ({ -1, argument, isFolder });
        return false;
    }

    running.push_back ({ processId, argument, isFolder });
    startTimer (collectIntervalMs);
    return true;
}

int WebBrowserLauncher::collectFinished()
{
    {
        const std::lock_guard<std::mutex> guard (orphansLock());
        auto& list = orphans();
        // Orphans are reaped here without any report, since their launcher and its callbacks are
        // gone.
        list.erase (std::remove_if (list.begin(), list.end(), [] (int id) { return hasEnded (id) != Ended::no; }), list.end());
    }

    std::vector<Running> failed;
    // Failures are gathered first and reported after the erase, so a callback that opens another
    // address does not change running in the middle of the erase.
    running.erase (std::remove_if (running.begin(), running.end(), [&failed] (const Running& opener)
                                   {
                                       const auto ended = hasEnded (opener.processId);
                                       if (ended == Ended::failed)
                                           failed.push_back (opener);
                                       return ended != Ended::no;
                                   }),
                   running.end());

    for (const auto& opener : failed)
        fail (opener);
    // Zero lets timerCallback stop the timer.
    return (int) running.size();
}

} // namespace velmora
