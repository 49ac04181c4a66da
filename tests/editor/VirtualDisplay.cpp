// Linked into the editor test program only: JUCE places popup menus on a
// screen, so without a display the program starts a private virtual one
// (Xvfb picks a free number itself, so parallel test runs never collide) and
// stops it when the program ends.
#include <csignal>
#include <cstdlib>
#include <string>

#include <poll.h>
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

const bool displayReady = []
{
    if (const auto* display = std::getenv ("DISPLAY"); display != nullptr && *display != '\0')
        return true;

    int fds[2];
    if (pipe (fds) != 0)
        return false;

    server = fork();
    if (server == 0)
    {
        close (fds[0]);
        const auto fd = std::to_string (fds[1]);
        execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24", "-nolisten", "tcp",
                static_cast<char*> (nullptr));
        _exit (127);
    }
    close (fds[1]);
    const auto number = server > 0 ? readDisplayNumber (fds[0]) : std::string();
    close (fds[0]);
    if (number.empty())
        return false;

    setenv ("DISPLAY", (":" + number).c_str(), 1);
    std::atexit (stopServer);
    return true;
}();
} // namespace
