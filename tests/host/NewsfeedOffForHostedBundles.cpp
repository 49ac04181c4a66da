// The bundles under test are the real plug-in: before any test runs, the
// private data folder of this test run (see TestMain.cpp) gets a settings file
// with the newsfeed switched off, so no hosted instance ever asks the news
// service.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "TestPlatform.h"

namespace
{
class NewsfeedOff : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const auto dataRoot = testing_support::TestPlatform::dataRoot();
        ASSERT_NE (dataRoot, juce::File());
        const auto folder = dataRoot.getChildFile ("Velmora/Settings");
        ASSERT_TRUE (folder.createDirectory().wasOk());
        ASSERT_TRUE (folder.getChildFile ("Stompkin.vls").replaceWithText (
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<VELPLG_1261908785_Plugin_Settings pluginName=\"Stompkin\" settingsVersion=\"3\" newsfeedDisabled=\"1\"/>\n"));
    }
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new NewsfeedOff());
} // namespace
