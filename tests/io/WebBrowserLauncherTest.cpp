#include "io/FakeOpener.h"

#include <sys/wait.h>

using FakeOpener = testing_support::FakeOpenerTest;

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

    // No opener on the path at all. glibc refuses the spawn at once; under an
    // emulator that runs the child as a plain fork (qemu-user) the child starts
    // and exits with 127 instead. Either way the user hears of it exactly once.
    failures.clear();
    setenv ("PATH", bin.getChildFile ("empty").getFullPathName().toRawUTF8(), 1);
    launcher.open ("https://velmora.example/");
    waitForOpeners();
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

// "Open presets folder" with a folder path from the settings file: the
// path reaches the opener as one argument, whatever it holds.
TEST_F (FakeOpener, AFolderIsOpenedByItsPathAsOneArgumentAndNoCommandInItRuns)
{
    const auto marker = home.root.getChildFile ("PWNED").getFullPathName();
    const auto hostile = home.root.getChildFile ("$(touch " + marker + ")`touch " + marker + "`; touch " + marker);
    ASSERT_TRUE (hostile.createDirectory().wasOk());

    EXPECT_TRUE (launcher.openFolder (hostile));
    waitForOpeners();
    EXPECT_FALSE (juce::File (marker).exists()) << "a command in the folder's name ran";
    EXPECT_EQ (receivedArgumentCount(), "1");
    EXPECT_EQ (receivedArgument(), hostile.getFullPathName());
    EXPECT_TRUE (failures.isEmpty());

    // A folder that is not there, and a failing opener, are reported once.
    EXPECT_FALSE (launcher.openFolder (home.root.getChildFile ("missing")));
    setenv ("FAKE_OPENER_EXIT", "4", 1);
    EXPECT_TRUE (launcher.openFolder (hostile));
    waitForOpeners();
    juce::StringArray expected;
    expected.add ("folder " + home.root.getChildFile ("missing").getFullPathName());
    expected.add ("folder " + hostile.getFullPathName());
    EXPECT_EQ (failures, expected);
}

TEST_F (FakeOpener, AnAddressLongerThanAnyPageNeedsIsRefusedBeforeTheOpenerStarts)
{
    const auto longAddress = "https://velmora.example/" + juce::String::repeatedString ("a", 200000);
    EXPECT_FALSE (launcher.open (longAddress));
    EXPECT_FALSE (bin.getChildFile ("arg").exists());
    EXPECT_EQ (failures, juce::StringArray (longAddress));
}
