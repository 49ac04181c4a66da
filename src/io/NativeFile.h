#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace velmora
{

/** The few calls on the platform's own files that staging a file needs, each
    reporting its failure in words a user acts on (a full disk is named as
    one, whatever the system's own text). POSIX descriptors on Linux and
    macOS, write-through handles and UTF-16 names on Windows; the build
    picks the platform's file. */
class NativeFile
{
public:
    using Handle = std::intptr_t;
    static constexpr Handle invalid = -1;

    /** Creates `file` for writing; it must not exist yet. On failure returns
        `invalid`, with `exists` telling whether the name was taken. */
    static Handle createNew (const juce::File& file, bool& exists, juce::String& error);

    /** Writes part or all of the bytes; returns how many went (more than 0),
        or 0 with the reason. */
    static size_t write (Handle handle, const char* data, size_t numBytes, juce::String& error);

    static bool seek (Handle handle, juce::int64 position, juce::String& error);

    /** Makes the written bytes reach the disk: some file systems report a
        failed write only then. */
    static bool sync (Handle handle, juce::String& error);

    static bool close (Handle handle, juce::String& error);

    /** Renames `source` over `destination` in one step (same folder). */
    static bool replace (const juce::File& source, const juce::File& destination, juce::String& error);

    /** Makes a rename in the folder survive a power cut, where the platform can. */
    static void syncFolder (const juce::File& folder);

    static void remove (const juce::File& file);
};

} // namespace velmora
