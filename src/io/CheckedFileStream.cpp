#include "io/CheckedFileStream.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <unistd.h>

namespace velmora
{

namespace
{
constexpr size_t bufferSize = 1 << 16; // audio writers and the PNG encoder write in small pieces
} // namespace

juce::String CheckedFileStream::reasonFor (int errorNumber)
{
    const juce::String system (std::strerror (errorNumber));
    if (errorNumber == ENOSPC)
        return "the disk is full (" + system + ")";
    if (errorNumber == EDQUOT)
        return "the disk quota is used up (" + system + ")";
    return system;
}

CheckedFileStream::CheckedFileStream (int fileDescriptor, std::shared_ptr<Status> sharedStatus)
    : fd (fileDescriptor), status (std::move (sharedStatus)), buffer (bufferSize)
{
}

CheckedFileStream::~CheckedFileStream()
{
    close();
}

void CheckedFileStream::fail (const juce::String& what)
{
    if (status->error.isEmpty())
        status->error = what;
}

bool CheckedFileStream::writeAll (const char* data, size_t numBytes)
{
    while (numBytes > 0)
    {
        const auto written = ::write (fd, data, numBytes);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            // A full disk often takes part of a write and refuses the rest.
            fail (written < 0 ? reasonFor (errno) : juce::String ("the file system took no more data"));
            return false;
        }
        data += written;
        numBytes -= (size_t) written;
    }
    return true;
}

bool CheckedFileStream::flushBuffer()
{
    const auto size = std::exchange (buffered, 0);
    return status->error.isEmpty() && writeAll (buffer.data(), size);
}

void CheckedFileStream::flush()
{
    flushBuffer();
}

bool CheckedFileStream::setPosition (juce::int64 newPosition)
{
    if (! flushBuffer())
        return false;
    if (::lseek (fd, (off_t) newPosition, SEEK_SET) < 0)
    {
        fail (reasonFor (errno));
        return false;
    }
    position = newPosition;
    return true;
}

bool CheckedFileStream::write (const void* data, size_t numBytes)
{
    if (status->error.isNotEmpty())
        return false;

    position += (juce::int64) numBytes;
    if (buffered + numBytes <= buffer.size())
    {
        std::memcpy (buffer.data() + buffered, data, numBytes);
        buffered += numBytes;
        return true;
    }
    return flushBuffer() && writeAll (static_cast<const char*> (data), numBytes);
}

void CheckedFileStream::close()
{
    flushBuffer();
    // Some file systems report a failed write only when the data reaches the disk or the file closes.
    if (status->error.isEmpty() && ::fsync (fd) != 0)
        fail (reasonFor (errno));
    if (::close (fd) != 0)
        fail (reasonFor (errno));
    status->closed = true;
}

} // namespace velmora
