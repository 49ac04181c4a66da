/*
 * Implements NativeFile on POSIX file descriptors stored in the integer Handle. Every failing call
 * turns errno into a message through reasonFor, which puts a full disk or a used-up quota in plain
 * words ahead of the system's own text.
 */
#include "io/NativeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace velmora
{

namespace
{
juce::String reasonFor (int errorNumber)
{
    const juce::String system (std::strerror (errorNumber));
    if (errorNumber == ENOSPC)
        return "the disk is full (" + system + ")";
    if (errorNumber == EDQUOT)
        return "the disk quota is used up (" + system + ")";
    return system;
}

// Returns false so that "call() || failed (error)" yields false with the error filled in.
bool failed (juce::String& error)
{
    error = reasonFor (errno);
    return false;
}

const char* pathOf (const juce::File& file)
{
    return file.getFullPathName().toRawUTF8();
}
} // namespace

NativeFile::Handle NativeFile::createNew (const juce::File& file, bool& exists, juce::String& error)
{
    // O_EXCL makes the call fail when the name exists, so an existing file is never opened.
    // O_CLOEXEC keeps the descriptor out of child processes, and the 0666 mode is reduced by the
    // umask.
    const int fd = ::open (pathOf (file), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // errno is read straight after open, before any other call can change it.
    exists = fd < 0 && errno == EEXIST;
    if (fd < 0)
        failed (error);
    return fd < 0 ? invalid : (Handle) fd;
}

size_t NativeFile::write (Handle handle, const char* data, size_t numBytes, juce::String& error)
{
    for (;;)
    {
        const auto written = ::write ((int) handle, data, numBytes);
        if (written > 0)
            return (size_t) written;
        // A write interrupted by a signal before taking any bytes is retried.
        if (written < 0 && errno == EINTR)
            continue;
        // A full disk often takes part of a write and refuses the rest.
        error = written < 0 ? reasonFor (errno) : juce::String ("the file system took no more data");
        // Zero tells the caller the reason is in error.
        return 0;
    }
}

bool NativeFile::seek (Handle handle, juce::int64 position, juce::String& error)
{
    // An absolute position from the start of the file.
    return ::lseek ((int) handle, (off_t) position, SEEK_SET) >= 0 || failed (error);
}

bool NativeFile::sync (Handle handle, juce::String& error)
{
    return ::fsync ((int) handle) == 0 || failed (error);
}

bool NativeFile::close (Handle handle, juce::String& error)
{
    return ::close ((int) handle) == 0 || failed (error);
}

bool NativeFile::replace (const juce::File& source, const juce::File& destination, juce::String& error)
{
    // On POSIX, rename replaces the destination in one step when both names are on the same file
    // system.
    return std::rename (pathOf (source), pathOf (destination)) == 0 || failed (error);
}

void NativeFile::syncFolder (const juce::File& folder)
{
    // A file system that cannot sync a folder has nothing more to offer: not a failure.
    const int fd = ::open (pathOf (folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync (fd);
    ::close (fd);
}

void NativeFile::remove (const juce::File& file)
{
    ::unlink (pathOf (file));
}

} // namespace velmora
