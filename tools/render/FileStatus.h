#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>

namespace velmora
{

/** What kind of file a path names, asked of the file system itself through
    the standard library, so the answers (and the UTF-8 names) mean the same
    on every platform. */
class FileStatus
{
public:
    /** The path as the standard library takes it, from the name's UTF-8. */
    static std::filesystem::path pathOf (const juce::File& file);

    /** Something is there, through links: false for a dangling link. */
    static bool exists (const juce::File& file);

    /** A regular file, through links (not a folder, FIFO, device or socket). */
    static bool isRegular (const juce::File& file);

    /** The path itself is a symbolic link, wherever it leads. */
    static bool isSymbolicLink (const juce::File& file);

    /** The same file: the same file system entry when both exist (through
        links and other names), else the same canonical path. */
    static bool sameFile (const juce::File& a, const juce::File& b);
};

} // namespace velmora
