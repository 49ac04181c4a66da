#pragma once

#include "io/NativeFile.h"

#include <memory>
#include <vector>

namespace velmora
{

/** An output stream on an open file that notices every failure: a write
    loops over partial writes, the first failure is kept and every later
    write refused, and closing syncs the file to disk and checks the close.
    JUCE's audio writers own their stream and finish the header in their
    destructor without looking at the result, so the outcome goes to a
    status the caller keeps. */
class CheckedFileStream : public juce::OutputStream
{
public:
    struct Status
    {
        juce::String error;  // empty while every byte has reached the file
        bool closed = false;
    };

    /** Takes ownership of the open file. */
    CheckedFileStream (NativeFile::Handle file, std::shared_ptr<Status> sharedStatus);
    ~CheckedFileStream() override;

    void flush() override;
    bool setPosition (juce::int64 newPosition) override;
    juce::int64 getPosition() override { return position; }
    bool write (const void* data, size_t numBytes) override;

private:
    bool flushBuffer();
    bool writeAll (const char* data, size_t numBytes);
    void fail (const juce::String& what);
    void close();

    NativeFile::Handle file;
    std::shared_ptr<Status> status;
    std::vector<char> buffer;
    size_t buffered = 0;
    juce::int64 position = 0;
};

} // namespace velmora
