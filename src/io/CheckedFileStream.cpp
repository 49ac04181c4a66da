/*
 * Buffers output in memory and passes it on to a native file handle. The first error is recorded
 * in the shared Status, so every later write is refused and the caller can read the outcome after
 * the stream is gone. flush, setPosition and close each drain the buffer first. close runs from
 * the destructor: it syncs and closes the handle, then marks the status closed.
 */
#include "io/CheckedFileStream.h"

#include <cstring>
#include <utility>

namespace velmora
{

namespace
{
// 65536 bytes.
constexpr size_t bufferSize = 1 << 16; // audio writers and the PNG encoder write in small pieces
} // namespace

CheckedFileStream::CheckedFileStream (NativeFile::Handle openFile, std::shared_ptr<Status> sharedStatus)
    : file (openFile), status (std::move (sharedStatus)), buffer (bufferSize)
{
}

CheckedFileStream::~CheckedFileStream()
{
    close();
}

void CheckedFileStream::fail (const juce::String& what)
{
    // Only the first failure is kept; later ones are usually its consequences.
    if (status->error.isEmpty())
        status->error = what;
}

bool CheckedFileStream::writeAll (const char* data, size_t numBytes)
{
    while (numBytes > 0)
    {
        juce::String error;
        const auto written = NativeFile::write (file, data, numBytes, error);
        // NativeFile::write returns 0 only with a reason. A partial write loops: of 100 bytes, 60
        // written leaves a second call for 40.
        if (written == 0)
        {
            fail (error);
            return false;
        }
        data += written;
        numBytes -= written;
    }
    return true;
}

bool CheckedFileStream::flushBuffer()
{
    // The buffer is emptied whatever follows; once an error is recorded, its bytes are dropped
    // rather than written.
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
    juce::String error;
    if (! NativeFile::seek (file, newPosition, error))
    {
        fail (error);
        return false;
    }
    position = newPosition;
    return true;
}

bool CheckedFileStream::write (const void* data, size_t numBytes)
{
    if (status->error.isNotEmpty())
        return false;

    // The position counts bytes as accepted, including those still held in the buffer.
    position += (juce::int64) numBytes;
    if (buffered + numBytes <= buffer.size())
    {
        std::memcpy (buffer.data() + buffered, data, numBytes);
        buffered += numBytes;
        return true;
    }
    // Data too big for the remaining space goes straight to the file once the buffer is drained,
    // which keeps the bytes in order. For example, 60000 buffered plus 10000 new: 60000 are
    // flushed, then 10000 are written directly.
    return flushBuffer() && writeAll (static_cast<const char*> (data), numBytes);
}

void CheckedFileStream::close()
{
    flushBuffer();
    // Some file systems report a failed write only when the data reaches the disk or the file closes.
    juce::String error;
    // After a failure the sync is skipped, but the handle is still closed so it is released.
    if (status->error.isEmpty() && ! NativeFile::sync (file, error))
        fail (error);
    if (! NativeFile::close (file, error))
        fail (error);
    // Lets the caller holding the status see that the stream has finished.
    status->closed = true;
}

} // namespace velmora
