/*
 * Lists a folder with POSIX directory calls made relative to the open folder's descriptor, so each
 * name is used exactly as the bytes read. usableName decides each entry's name: valid UTF-8 stays
 * as it is; otherwise the name is repaired and renamed on disk when asked, or else the entry is
 * skipped. list then stats the entry without and with following links to set the Entry flags.
 */
#include "io/FolderListing.h"

#include "io/Utf8Text.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora
{

namespace
{
struct DirCloser
{
    // Used as the unique_ptr deleter, so the directory is closed on every return.
    void operator() (DIR* d) const { ::closedir (d); }
};

bool existsIn (int folder, const std::string& name)
{
    struct stat info;
    // Does not follow links, so even a dangling link counts as a taken name.
    return ::fstatat (folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

/** The name the entry is listed under, or nothing when it cannot be listed. */
std::string usableName (int folder, const char* raw, bool renameInvalidNames)
{
    const auto length = std::strlen (raw);
    if (Utf8Text::isValid (raw, length))
        return raw;
    if (! renameInvalidNames)
        return {};

    const auto readable = Utf8Text::repairedBytes (raw, length);
    // Never renames onto a name already present, because renameat would replace that entry. A
    // failed rename leaves the entry out.
    if (existsIn (folder, readable) || ::renameat (folder, raw, folder, readable.c_str()) != 0)
        return {};
    return readable;
}
} // namespace

std::vector<FolderListing::Entry> FolderListing::list (const juce::File& folder, bool renameInvalidNames)
{
    std::vector<Entry> entries;
    std::unique_ptr<DIR, DirCloser> dir (::opendir (folder.getFullPathName().toRawUTF8()));
    if (dir == nullptr)
        return entries;

    const auto folderHandle = ::dirfd (dir.get());
    while (const auto* found = ::readdir (dir.get()))
    {
        if (std::strcmp (found->d_name, ".") == 0 || std::strcmp (found->d_name, "..") == 0)
            continue;

        const auto name = usableName (folderHandle, found->d_name, renameInvalidNames);
        if (name.empty())
            continue;

        struct stat own, target;
        // An entry gone between readdir and this stat is skipped.
        if (::fstatat (folderHandle, name.c_str(), &own, AT_SYMLINK_NOFOLLOW) != 0)
            continue;

        Entry entry;
        entry.name = juce::String::fromUTF8 (name.data(), (int) name.size());
        entry.file = folder.getChildFile (entry.name);
        entry.isLink = S_ISLNK (own.st_mode);
        // Follows links, so a link to a folder counts as a folder, and a dangling link as neither.
        entry.isFolder = ::fstatat (folderHandle, name.c_str(), &target, 0) == 0 && S_ISDIR (target.st_mode);
        entries.push_back (std::move (entry));
    }
    return entries;
}

} // namespace velmora
