/*
 * Redirects standard error to /dev/null while the object lives, keeping a duplicate of the
 * original descriptor to restore afterwards.
 */
#include "host/ScopedStderrSilence.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velmora
{

ScopedStderrSilence::ScopedStderrSilence()
{
    std::fflush (stderr);
    const int null = ::open ("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0)
        return;
    saved = ::dup (STDERR_FILENO);
    if (saved >= 0)
        ::dup2 (null, STDERR_FILENO);
    ::close (null);
}

ScopedStderrSilence::~ScopedStderrSilence()
{
    // Nothing was redirected when opening or duplicating failed, so nothing is restored.
    if (saved < 0)
        return;
    std::fflush (stderr);
    ::dup2 (saved, STDERR_FILENO);
    ::close (saved);
}

} // namespace velmora
