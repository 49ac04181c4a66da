#pragma once

#include "io/WebBrowserLauncher.h"
#include "settings/FileTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testing_support
{
/** A stand-in for the system's opener, first on PATH: it records how many
    arguments it got and the first one, then exits with FAKE_OPENER_EXIT.
    A shell between the launcher and the opener would run the commands the
    hostile addresses carry; they all try to create `marker`. */
class FakeOpenerTest : public ::testing::Test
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
        launcher.onFolderFailure = [this] (const juce::File& folder) { failures.add ("folder " + folder.getFullPathName()); };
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
    velmora::WebBrowserLauncher launcher;
    juce::StringArray failures;
};
} // namespace testing_support
