#include "settings/FileTestSupport.h"
#include "io/AtomicFileWriter.h"
#include "io/FullDisk.h"

#include <gtest/gtest.h>

using testing_support::listFolder;
using velmora::AtomicFileWriter;

namespace
{
class AtomicFileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = home.root.getChildFile ("files");
        ASSERT_TRUE (folder.createDirectory().wasOk());
        target = folder.getChildFile ("Stompkin.vls");
    }

    testing_support::ScopedDataHome home;
    juce::File folder, target;
};
} // namespace

TEST_F (AtomicFileWriterTest, ReplacesTheWholeFileAndLeavesNothingElse)
{
    ASSERT_TRUE (target.replaceWithText (juce::String::repeatedString ("old content ", 1000)));

    ASSERT_TRUE (AtomicFileWriter::writeText (target, "new"));
    EXPECT_EQ (target.loadFileAsString(), "new") << "no tail of the longer old file survives";
    EXPECT_EQ (listFolder (folder), juce::StringArray ("Stompkin.vls"));

    ASSERT_TRUE (AtomicFileWriter::write (target, "", 0));
    EXPECT_EQ (target.getSize(), 0);
}

TEST_F (AtomicFileWriterTest, XmlIsWrittenWithDeclarationCrLfAndWrapping)
{
    juce::XmlElement element ("Stompkin_Preset");
    element.setAttribute ("presetName", "A rather long preset name, long enough");
    element.setAttribute ("majorVersion", 1);
    element.setAttribute ("minorVersion", 3);

    ASSERT_TRUE (AtomicFileWriter::writeXml (target, element));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (target.loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
               "<Stompkin_Preset presetName=\"A rather long preset name, long enough\" majorVersion=\"1\"\r\n"
               "                 minorVersion=\"3\"/>\r\n");
}

TEST_F (AtomicFileWriterTest, AFailedWriteKeepsThePreviousFileAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE (target.replaceWithText ("previous"));

    {
        testing_support::ScopedReadOnlyFolder readOnly (folder);
        if (! readOnly.active)
            GTEST_SKIP() << "this machine cannot make a folder read-only";
        EXPECT_FALSE (AtomicFileWriter::writeText (target, "next"));
    }

    EXPECT_EQ (target.loadFileAsString(), "previous");
    EXPECT_EQ (listFolder (folder), juce::StringArray ("Stompkin.vls"));
}

TEST_F (AtomicFileWriterTest, TargetsThatCannotHoldAFileAreRefused)
{
    // A folder in the target's place, and a target whose folder does not exist.
    const auto occupied = folder.getChildFile ("occupied");
    ASSERT_TRUE (occupied.getChildFile ("inner").create().wasOk());

    EXPECT_FALSE (AtomicFileWriter::writeText (occupied, "data"));
    EXPECT_TRUE (occupied.getChildFile ("inner").existsAsFile());
    EXPECT_FALSE (AtomicFileWriter::writeText (folder.getChildFile ("missing/file.vlp"), "data"));
    EXPECT_FALSE (AtomicFileWriter::writeText (juce::File(), "data"));
    EXPECT_EQ (listFolder (folder), juce::StringArray ("occupied"));
}

// A preset may use every byte a file name can hold (255 in UTF-8). The
// temporary file carries the target's name as well, and used to be too long
// to create for the longest names.
TEST_F (AtomicFileWriterTest, ATargetWithTheLongestNameAFileSystemHoldsIsWritten)
{
    const auto ideographs = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe6\x97\xa5"), 83); // 3 bytes each
    for (const auto& name : { juce::String::repeatedString ("a", 251) + ".vlp", ideographs + "ab.vlp" })
    {
        SCOPED_TRACE (name.substring (0, 8));
        ASSERT_EQ (name.getNumBytesAsUTF8(), 255u);
        const auto file = folder.getChildFile (name);

        EXPECT_TRUE (AtomicFileWriter::writeText (file, "content"));
        EXPECT_EQ (file.loadFileAsString(), "content");
        EXPECT_EQ (listFolder (folder), juce::StringArray (name)) << "no temporary file is left";
        EXPECT_TRUE (file.deleteFile());
    }
}

// A nearly full disk takes part of a write and refuses the rest. The old
// writer trusted the buffered stream, which reports such a short write only
// for blocks of 16 KB and more, and renamed the truncated file over the target.
TEST_F (AtomicFileWriterTest, AShortWriteFailsAndKeepsThePreviousFile)
{
    const auto previous = juce::String::repeatedString ("p", 1000);

    for (const size_t size : { 4097u, 6159u, 16383u, 16385u, 70000u })
    {
        SCOPED_TRACE ("bytes: " + std::to_string (size));
        ASSERT_TRUE (target.replaceWithText (previous));
        const juce::HeapBlock<char> data (size, true);

        {
            testing_support::ScopedFileSizeLimit limit (4096);
           #if JUCE_WINDOWS
            if (! limit.active)
                GTEST_SKIP() << "Windows has no file size limit for a process";
           #endif
            ASSERT_TRUE (limit.active);
            EXPECT_FALSE (AtomicFileWriter::write (target, data, size));
        }

        EXPECT_EQ (target.loadFileAsString(), previous);
        EXPECT_EQ (listFolder (folder), juce::StringArray ("Stompkin.vls")) << "the truncated temporary file is removed";
    }
}

TEST_F (AtomicFileWriterTest, AFullDiskFailsAndKeepsThePreviousFile)
{
    // Two pages: the previous file takes one, the new content needs two.
    testing_support::ScopedSmallDisk disk (folder, 8);
    if (! disk.active)
        GTEST_SKIP() << "this machine does not allow mounting a small tmpfs";

    const auto previous = juce::String::repeatedString ("p", 3000);
    ASSERT_TRUE (target.replaceWithText (previous));
    const auto next = juce::String::repeatedString ("n", 6159);

    EXPECT_FALSE (AtomicFileWriter::writeText (target, next));
    EXPECT_EQ (target.loadFileAsString(), previous);
    EXPECT_EQ (listFolder (folder), juce::StringArray ("Stompkin.vls"));

    // Once there is room again, the same write goes through.
    ASSERT_TRUE (target.deleteFile());
    EXPECT_TRUE (AtomicFileWriter::writeText (target, next));
    EXPECT_EQ (target.loadFileAsString(), next);
}

TEST_F (AtomicFileWriterTest, OnlyStaleTemporaryFilesAreCleanedUp)
{
    const auto write = [this] (const juce::String& name, juce::RelativeTime age)
    {
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (file.replaceWithText ("x"));
        EXPECT_TRUE (file.setLastModificationTime (juce::Time::getCurrentTime() - age));
    };
    const auto old = juce::RelativeTime::hours (1);
    write (".Stompkin.vls.tmp-1f2e3d", old);                        // left by a killed write
    write (".Lead.vlp.tmp-00ab", juce::RelativeTime::seconds (1)); // a write under way elsewhere
    write (".hidden-user-file", old);
    write (".notes.tmp-draft", old);
    write ("Stompkin.vls", old);

    EXPECT_EQ (AtomicFileWriter::removeStaleTemporaries (folder), 1);
    EXPECT_EQ (listFolder (folder),
               juce::StringArray (".Lead.vlp.tmp-00ab", ".hidden-user-file", ".notes.tmp-draft", "Stompkin.vls"));
}
