// Linked into the test programs that open editors: JUCE places popup menus on
// a screen, so without a display the program starts a private virtual one and
// stops it when the program ends. Its number is far from :0, where JUCE looks
// when DISPLAY is unset: other test programs running meanwhile must not find
// it and lose their connection when it goes away.
#include <csignal>
#include <cstdlib>
#include <string>

#include <X11/Xlib.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
pid_t server = 0;

void stopServer()
{
    if (server > 0)
    {
        kill (server, SIGTERM);
        waitpid (server, nullptr, 0);
    }
}

std::string readDisplayNumber (int fd)
{
    std::string number;
    pollfd waitFor { fd, POLLIN, 0 };
    char c = 0;
    while (poll (&waitFor, 1, 10000) > 0 && read (fd, &c, 1) == 1 && c != '\n')
        number += c;
    return number;
}

/** Starts Xvfb on the given display; its number once it is ready, or nothing
    when that display is taken. */
std::string startServer (int display)
{
    int fds[2];
    if (pipe (fds) != 0)
        return {};

    server = fork();
    if (server == 0)
    {
        prctl (PR_SET_PDEATHSIG, SIGTERM); // never outlives a test program that crashed
        close (fds[0]);
        const auto name = ":" + std::to_string (display);
        const auto fd = std::to_string (fds[1]);
        execlp ("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24", "-nolisten",
                "tcp", static_cast<char*> (nullptr));
        _exit (127);
    }
    close (fds[1]);
    const auto number = server > 0 ? readDisplayNumber (fds[0]) : std::string();
    close (fds[0]);
    if (number.empty() && server > 0)
    {
        waitpid (server, nullptr, 0);
        server = 0;
    }
    return number;
}

// A test program is the host of the editors it puts on the screen, and a
// host handles X errors: JUCE leaves that to the host in a plug-in, and
// Xlib's own handler would end the program at the first harmless one (a
// window-manager atom that this bare screen has never made).
int ignoreXError (Display*, XErrorEvent*) { return 0; }
const bool xErrorsHandled = []
{
    XSetErrorHandler (ignoreXError);
    return true;
}();

const bool displayReady = []
{
    if (const auto* display = std::getenv ("DISPLAY"); display != nullptr && *display != '\0')
        return true;

    const int first = 200 + (int) (getpid() % 500);
    for (int display = first; display < first + 20; ++display)
        if (const auto number = startServer (display); ! number.empty())
        {
            setenv ("DISPLAY", (":" + number).c_str(), 1);
            std::atexit (stopServer);
            return true;
        }
    return false;
}();
} // namespace
