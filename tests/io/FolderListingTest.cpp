/*
 * Runs FolderListing::list against a real temporary folder. It must report plain files, folders
 * and symbolic links, dangling ones included, without the dot entries, and it must handle names
 * whose bytes are not UTF-8. TemporaryFolder writes and probes files through the C library by raw
 * byte names, so names that juce::File cannot express can still be made and checked. namesOf sorts
 * the names because the tests do not depend on listing order.
 */
#include "io/FolderListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <unistd.h>

using velmora::FolderListing;

namespace
{
// Each instance gets its own randomly named folder under the temp directory and deletes it with
// its contents on destruction, so tests share no files.
struct TemporaryFolder
{
    TemporaryFolder() { folder.createDirectory(); }
    ~TemporaryFolder() { folder.deleteRecursively(); }

    /** A file whose name is the given bytes, not necessarily valid text. */
    void writeRaw (const std::string& name, const std::string& content = "x") const
    {
        std::ofstream (std::string (folder.getFullPathName().toRawUTF8()) + "/" + name) << content;
    }

    bool existsRaw (const std::string& name) const
    {
        // access with F_OK tests only existence, on the exact bytes of the name, with no text
        // conversion in between.
        return ::access ((std::string (folder.getFullPathName().toRawUTF8()) + "/" + name).c_str(), F_OK) == 0;
    }

    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("listing-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())) };
};

std::vector<juce::String> namesOf (const std::vector<FolderListing::Entry>& entries)
{
    std::vector<juce::String> names;
    for (const auto& e : entries)
        names.push_back (e.name);
    std::sort (names.begin(), names.end());
    return names;
}
} // namespace

TEST (FolderListing, ListsFilesFoldersAndLinksWithoutTheDotEntries)
{
    TemporaryFolder t;
    t.writeRaw ("a.vlp");
    t.writeRaw ("caf\xc3\xa9.vlp");
    t.folder.getChildFile ("sub").createDirectory();
    // JUCE's call is made on the link's target.
    ASSERT_TRUE (t.folder.getParentDirectory().createSymbolicLink (t.folder.getChildFile ("up"), true));
    ASSERT_TRUE (t.folder.getChildFile ("nowhere").createSymbolicLink (t.folder.getChildFile ("dangling"), true));

    const auto entries = FolderListing::list (t.folder);
    ASSERT_EQ (namesOf (entries), (std::vector<juce::String> { "a.vlp", juce::String::fromUTF8 ("caf\xc3\xa9.vlp"), "dangling", "sub", "up" }));
    for (const auto& e : entries)
    {
        EXPECT_EQ (e.file, t.folder.getChildFile (e.name));
        // "up" points at the parent folder, so it counts as both folder and link; "dangling"
        // points at nothing, so it is a link but not a folder.
        EXPECT_EQ (e.isFolder, e.name == "sub" || e.name == "up") << e.name;
        EXPECT_EQ (e.isLink, e.name == "up" || e.name == "dangling") << e.name;
    }
    // A folder that does not exist yields an empty list rather than an error.
    EXPECT_TRUE (FolderListing::list (t.folder.getChildFile ("missing")).empty());
}

TEST (FolderListing, ANameThatIsNotUtf8IsLeftOutOrGivenItsReadableName)
{
    TemporaryFolder t;
    const std::string raw = "\xe1\x8bh\xe1\x8bh.vlp", readable = "\xef\xbf\xbdh\xef\xbf\xbdh.vlp";
    t.writeRaw (raw, "content");

    // Without the second argument the invalid name is skipped, since no juce::File built from
    // repaired text would reach it.
    EXPECT_TRUE (FolderListing::list (t.folder).empty()) << "never listed under a name that leads nowhere";
    EXPECT_TRUE (t.existsRaw (raw)) << "and left as it is";

    // With true, the file is renamed on disk to its repaired name, each invalid piece replaced by
    // U+FFFD, and is listed under that name.
    const auto renamed = FolderListing::list (t.folder, true);
    ASSERT_EQ (renamed.size(), 1u);
    EXPECT_EQ (std::string (renamed[0].name.toRawUTF8()), readable);
    EXPECT_FALSE (t.existsRaw (raw));
    EXPECT_EQ (renamed[0].file.loadFileAsString(), "content") << "the entry leads to the same file";

    // A file already holding the readable name is never replaced.
    t.writeRaw (raw, "second");
    // The second raw file would be renamed onto the existing readable one, so it keeps its raw
    // name and stays unlisted (still one entry), and the first file's content survives.
    const auto again = FolderListing::list (t.folder, true);
    EXPECT_EQ (again.size(), 1u);
    EXPECT_TRUE (t.existsRaw (raw));
    EXPECT_EQ (renamed[0].file.loadFileAsString(), "content");
}
