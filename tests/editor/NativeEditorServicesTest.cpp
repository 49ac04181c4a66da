#include "SystemMessageQueue.h"
#include "editor/NativeEditorServices.h"
#include "io/FakeOpener.h"

using NativeEditorServicesTest = testing_support::FakeOpenerTest;

// Every link the editor opens (news items, the logo menu's pages) goes
// through the services. JUCE's own launcher hands the address to /bin/sh,
// which ran the command a news item's address carried.
TEST_F (NativeEditorServicesTest, ANewsAddressCarryingACommandOpensThePageAndRunsNothing)
{
    const auto marker = home.root.getChildFile ("PWNED");
    velmora::NativeEditorServices services (nullptr);
    services.openWebPage ("https://x.invalid/$(touch${IFS}" + marker.getFullPathName() + ")`touch${IFS}"
                          + marker.getFullPathName() + "`");

    const auto argument = bin.getChildFile ("arg");
    for (int i = 0; i < 500 && ! argument.exists(); ++i)
    {
        juce::dispatchNextMessageOnSystemQueue (true);
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    std::this_thread::sleep_for (std::chrono::milliseconds (200)); // whatever else a shell would run

    ASSERT_TRUE (argument.exists()) << "the opener was started";
    EXPECT_FALSE (marker.exists()) << "a command in the address ran";
    EXPECT_EQ (receivedArgumentCount(), "1");
    EXPECT_FALSE (receivedArgument().containsAnyOf ("$`")) << receivedArgument();
}
