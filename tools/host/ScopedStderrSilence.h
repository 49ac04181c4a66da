#pragma once

namespace velmora
{

/** Sends what the process writes to standard error to /dev/null while it
    lives: for libraries that print their own diagnostics (lilv reports every
    entry of a folder it scans that is not a bundle). */
class ScopedStderrSilence
{
public:
    ScopedStderrSilence();
    ~ScopedStderrSilence();

    ScopedStderrSilence (const ScopedStderrSilence&) = delete;
    ScopedStderrSilence& operator= (const ScopedStderrSilence&) = delete;

private:
    int saved = -1;
};

} // namespace velmora
