/*
 * Implements NativeFile on Win32 handles stored in the integer Handle, passing names as UTF-16.
 * Every failure turns the last error code into a message through reasonFor. Creation, writes and
 * renames go through write-through, which leaves syncFolder nothing to do.
 */
#include "io/NativeFile.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#include <windows.h>

#ifndef ERROR_DISK_QUOTA_EXCEEDED
 // Defined only when the headers in use lack it.
 #define ERROR_DISK_QUOTA_EXCEEDED 1295L // winerror.h; MinGW's copy lacks it
#endif

namespace velmora
{

namespace
{
juce::String systemText (DWORD code)
{
    wchar_t* text = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the call allocate the text and store its address
    // through the pointer passed, hence the cast. The returned length excludes the terminator.
    const auto length = FormatMessageW (FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*> (&text), 0, nullptr);
    // Trimming drops the line break that system messages end with. Without a message, the bare
    // code follows "error ".
    juce::String result = length > 0 ? juce::String (text, (size_t) length).trim() : "error " + juce::String ((int) code);
    // Releases the buffer that FormatMessageW allocated.
    LocalFree (text);
    return result;
}

juce::String reasonFor (DWORD code)
{
    // Both codes mean a full disk.
    if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL)
        return "the disk is full (" + systemText (code) + ")";
    if (code == ERROR_DISK_QUOTA_EXCEEDED)
        return "the disk quota is used up (" + systemText (code) + ")";
    return systemText (code);
}

bool failed (juce::String& error)
{
    error = reasonFor (GetLastError());
    return false;
}

HANDLE handleOf (NativeFile::Handle handle)
{
    // The pointer travels through the integer Handle and back unchanged, and INVALID_HANDLE_VALUE
    // is -1, the same as invalid.
    return reinterpret_cast<HANDLE> (handle);
}

const wchar_t* pathOf (const juce::File& file)
{
    return file.getFullPathName().toWideCharPointer();
}
} // namespace

NativeFile::Handle NativeFile::createNew (const juce::File& file, bool& exists, juce::String& error)
{
    // Write-through: a write returns once its bytes are on the disk.
    const auto handle = CreateFileW (pathOf (file), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        const auto code = GetLastError();
        // Either code means the name was taken.
        exists = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
        error = reasonFor (code);
        return invalid;
    }
    exists = false;
    return reinterpret_cast<Handle> (handle);
}

size_t NativeFile::write (Handle handle, const char* data, size_t numBytes, juce::String& error)
{
    // At most 1 GiB per call, so the count fits the DWORD that WriteFile takes. The caller's loop
    // writes the rest: 3 GiB take three calls.
    const auto chunk = (DWORD) std::min<size_t> (numBytes, 1u << 30);
    DWORD written = 0;
    if (! WriteFile (handleOf (handle), data, chunk, &written, nullptr))
    {
        failed (error);
        return 0;
    }
    // WriteFile succeeded but took nothing; the caller treats 0 as a failure.
    if (written == 0)
        error = "the file system took no more data";
    return written;
}

bool NativeFile::seek (Handle handle, juce::int64 position, juce::String& error)
{
    LARGE_INTEGER distance;
    distance.QuadPart = position;
    // FILE_BEGIN makes the position absolute.
    return SetFilePointerEx (handleOf (handle), distance, nullptr, FILE_BEGIN) || failed (error);
}

bool NativeFile::sync (Handle handle, juce::String& error)
{
    // Pushes any data the system still holds out to the disk.
    return FlushFileBuffers (handleOf (handle)) || failed (error);
}

bool NativeFile::close (Handle handle, juce::String& error)
{
    return CloseHandle (handleOf (handle)) || failed (error);
}

bool NativeFile::replace (const juce::File& source, const juce::File& destination, juce::String& error)
{
    // Replaces an existing destination, and returns only once the move is on the disk.
    return MoveFileExW (pathOf (source), pathOf (destination), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
           || failed (error);
}

void NativeFile::syncFolder (const juce::File&)
{
    // The rename above is written through already.
}

void NativeFile::remove (const juce::File& file)
{
    // A failure to delete is not reported.
    DeleteFileW (pathOf (file));
}

} // namespace velmora
