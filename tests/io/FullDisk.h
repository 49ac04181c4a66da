#pragma once

#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <csignal>
 #include <sys/mount.h>
 #include <sys/resource.h>
#endif

namespace testing_support
{

/** Limits the size any file of this process may grow to, as a nearly full
    disk does: a write() that crosses the limit takes only the bytes up to
    it, the next one fails. Unlike a small file system this needs no
    privileges. `active` is false where the limit cannot be set. */
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (unsigned long long bytes)
    {
        juce::ignoreUnused (bytes);
       #if JUCE_LINUX
        // Crossing the limit otherwise ends the process with SIGXFSZ.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        if (::getrlimit (RLIMIT_FSIZE, &previous) == 0)
        {
            auto limited = previous;
            limited.rlim_cur = (rlim_t) bytes;
            active = ::setrlimit (RLIMIT_FSIZE, &limited) == 0;
        }
       #endif
    }

    ~ScopedFileSizeLimit()
    {
       #if JUCE_LINUX
        if (active)
            ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
       #endif
    }

    bool active = false;

private:
   #if JUCE_LINUX
    rlimit previous {};
    void (*previousHandler) (int) = SIG_DFL;
   #endif
};

/** A small, empty file system (tmpfs) mounted on `folder` for the lifetime
    of the object: a real disk that fills up. Needs the right to mount (root
    in the test machines); `active` is false elsewhere, and the tests that
    need it skip with a message. */
class ScopedSmallDisk
{
public:
    ScopedSmallDisk (const juce::File& mountPoint, int kilobytes) : folder (mountPoint)
    {
        juce::ignoreUnused (kilobytes);
       #if JUCE_LINUX
        folder.createDirectory();
        const auto options = "size=" + juce::String (kilobytes) + "k,mode=0755";
        active = ::mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", MS_NOSUID | MS_NODEV,
                          options.toRawUTF8()) == 0;
       #endif
    }

    ~ScopedSmallDisk()
    {
       #if JUCE_LINUX
        if (active)
            ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);
       #endif
    }

    bool active = false;

private:
    juce::File folder;
};

} // namespace testing_support
