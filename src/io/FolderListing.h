#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace velmora
{

/** The entries of one folder, read without handing raw names to JUCE.

    On Linux a file name is any bytes, and a name that is not valid UTF-8 (a
    preset shared from a system that wrote Latin-1 names) breaks JUCE's
    String. Names are read as bytes and checked here first. An entry whose
    name is not valid UTF-8 is given its readable name on the disk (invalid
    bytes as U+FFFD) when `renameInvalidNames` is set and no entry holds that
    name yet, so that it can be loaded, saved over and deleted like any
    other; otherwise it is left out, never listed under a name that leads
    nowhere. "." and ".." are never listed. */
class FolderListing
{
public:
    struct Entry
    {
        juce::File file;
        juce::String name;
        bool isFolder = false; // a folder, or a link to one
        bool isLink = false;   // a symbolic link, whatever it leads to
    };

    static std::vector<Entry> list (const juce::File& folder, bool renameInvalidNames = false);
};

} // namespace velmora
