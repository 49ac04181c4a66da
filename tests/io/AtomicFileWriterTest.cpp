#include "settings/FileTestSupport.h"
#include "io/AtomicFileWriter.h"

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
