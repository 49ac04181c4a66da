#include "io/FolderListing.h"

namespace velmora
{

// Windows names are UTF-16, which JUCE turns into valid text itself: its
// own listing serves, and no name needs a new form.
std::vector<FolderListing::Entry> FolderListing::list (const juce::File& folder, bool)
{
    std::vector<Entry> entries;
    for (const auto& found : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        Entry entry;
        entry.file = found.getFile();
        entry.name = entry.file.getFileName();
        entry.isLink = entry.file.isSymbolicLink();
        entry.isFolder = found.isDirectory();
        entries.push_back (std::move (entry));
    }
    return entries;
}

} // namespace velmora
