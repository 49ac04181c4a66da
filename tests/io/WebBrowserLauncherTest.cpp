#include "io/WebBrowserLauncher.h"
#include "settings/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using velmora::WebBrowserLauncher;

namespace
{
/** A stand-in for the system's opener, first on PATH: it records how many
    arguments it got and the first one, then exits with FAKE_OPENER_EXIT.
    A shell between the launcher and the opener would run the commands the
    hostile addresses carry; they all try to create `marker`. */
class FakeOpener : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bin = home.root.getChildFile ("bin");
        ASSERT_TRUE (bin.createDirectory().wasOk());
        const auto opener = bin.getChildFile ("xdg-open");
        ASSERT_TRUE (opener.replaceWithText ("#!/bin/sh\n"
                                             "printf '%s' \"$#\" > \"" + bin.getFullPathName() + "/argc\"\n"
                                             "printf '%s' \"$1\" > \"" + bin.getFullPathName() + "/arg\"\n"
                                             "exit ${FAKE_OPENER_EXIT:-0}\n", false, false, "\n"));
        ASSERT_TRUE (opener.setExecutePermission (true));

        previousPath = std::getenv ("PATH");
        setenv ("PATH", (bin.getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
        launcher.onFailure = [this] (const juce::String& address) { failures.add (address); };
    }

    void TearDown() override
    {
        setenv ("PATH", previousPath.toRawUTF8(), 1);
        unsetenv ("FAKE_OPENER_EXIT");
    }

    /** Waits until every opener started has ended and been collected. */
    void waitForOpeners()
    {
        for (int i = 0; i < 1000 && launcher.collectFinished() > 0; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        ASSERT_EQ (launcher.collectFinished(), 0);
    }

    juce::String receivedArgument() const { return bin.getChildFile ("arg").loadFileAsString(); }
    juce::String receivedArgumentCount() const { return bin.getChildFile ("argc").loadFileAsString(); }

    testing_support::ScopedDataHome home;
    juce::File bin;
    juce::String previousPath;
    WebBrowserLauncher launcher;
    juce::StringArray failures;
};
} // namespace

TEST_F (FakeOpener, HostileAddressesRunNoCommandAndReachTheOpenerAsOneEncodedArgument)
{
    const auto marker = home.root.getChildFile ("PWNED").getFullPathName();
    struct Case { juce::String address; bool opened; };
    const Case cases[] = {
        { "https://x.invalid/$(touch${IFS}" + marker + ")", true },
        { "https://x.invalid/`touch${IFS}" + marker + "`", true },
        { "https://x.invalid/a\"$(touch${IFS}" + marker + ")\"", true },
        { "https://x.invalid/a';touch${IFS}" + marker + ";'", true },
        { "https://x.invalid/a;touch${IFS}" + marker, true },
        { "https://x.invalid/a|touch${IFS}" + marker, true },
        { "https://x.invalid/a%0atouch%20" + marker, true },
        { "https://x.invalid/a\ntouch " + marker, false },
        { "file://" + marker, false },
        { "javascript:touch('" + marker + "')", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.address.toStdString());
        bin.getChildFile ("arg").deleteFile();
        failures.clear();

        EXPECT_EQ (launcher.open (c.address), c.opened);
        waitForOpeners();

        EXPECT_FALSE (juce::File (marker).exists()) << "a command in the address ran";
        if (c.opened)
        {
            EXPECT_EQ (receivedArgumentCount(), "1");
            EXPECT_TRUE (receivedArgument().startsWith ("https://x.invalid/a") || receivedArgument().startsWith ("https://x.invalid/%"));
            EXPECT_FALSE (receivedArgument().containsAnyOf ("$`'\";|\n ")) << receivedArgument();
            EXPECT_TRUE (failures.isEmpty());
        }
        else
        {
            EXPECT_FALSE (bin.getChildFile ("arg").exists()) << "a refused address never reaches the opener";
            EXPECT_EQ (failures, juce::StringArray (c.address));
        }
    }
}

TEST_F (FakeOpener, AnOpenerThatFailsOrIsMissingIsReportedAndNothingIsLeftBehind)
{
    setenv ("FAKE_OPENER_EXIT", "3", 1); // xdg-open: "a required tool could not be found"
    EXPECT_TRUE (launcher.open ("https://velmora.example/manual"));
    waitForOpeners();
    EXPECT_EQ (failures, juce::StringArray ("https://velmora.example/manual"));

    // No opener on the path at all.
    failures.clear();
    setenv ("PATH", bin.getChildFile ("empty").getFullPathName().toRawUTF8(), 1);
    EXPECT_FALSE (launcher.open ("https://velmora.example/"));
    EXPECT_EQ (failures, juce::StringArray ("https://velmora.example/"));

    // Every opener was collected: none is left as a finished process of ours.
    int status = 0;
    EXPECT_EQ (::waitpid (-1, &status, WNOHANG), -1);
}

TEST_F (FakeOpener, ASuccessfulOpenReportsNothing)
{
    EXPECT_TRUE (launcher.open ("https://velmora.example/"));
    waitForOpeners();
    EXPECT_EQ (receivedArgument(), "https://velmora.example/");
    EXPECT_TRUE (failures.isEmpty());
}
