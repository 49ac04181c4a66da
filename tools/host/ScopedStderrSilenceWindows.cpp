/*
 * Redirects standard error (descriptor 2) to NUL through the C runtime while the object lives,
 * restoring a saved duplicate afterwards.
 */
#include "host/ScopedStderrSilence.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace velmora
{

ScopedStderrSilence::ScopedStderrSilence()
{
    // Flushing first keeps earlier buffered text going to the real stream.
    std::fflush (stderr);
    const int null = ::_open ("NUL", _O_WRONLY | _O_NOINHERIT);
    if (null < 0)
        return;
    saved = ::_dup (2);
    if (saved >= 0)
        ::_dup2 (null, 2);
    ::_close (null);
}

ScopedStderrSilence::~ScopedStderrSilence()
{
    if (saved < 0)
        return;
    std::fflush (stderr);
    ::_dup2 (saved, 2);
    ::_close (saved);
}

} // namespace velmora
