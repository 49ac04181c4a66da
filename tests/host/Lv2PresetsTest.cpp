// The factory bank in an LV2 host's own preset menu: lilv finds every factory
// sound in the bundle, and loading one through lilv gives the parameters that
// choosing it in the plug-in's menu gives.
#include "BuiltBundles.h"
#include "FactoryPresetValues.h"
#include "LilvTestInstance.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
std::string property (const juce::String& id) { return (hosted::lv2Uri() + ":" + id).toStdString(); }

struct StateDeleter
{
    void operator() (LilvState* state) const { lilv_state_free (state); }
};

class Lv2Presets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (plugin, nullptr) << "lilv does not find " << hosted::lv2Uri();
        bank = hosted::factoryPresetValues();
        ASSERT_EQ (bank.size(), 12u);
    }

    /** The URI of the preset with this label, or empty. */
    std::string presetNamed (const juce::String& name) const
    {
        for (const auto& [uri, label] : host.presets (*plugin))
            if (label == name.toStdString())
                return uri;
        return {};
    }

    LilvTestHost host { hosted::lv2Bundle().toStdString() };
    const LilvPlugin* plugin = host.plugin (hosted::lv2Uri().toStdString());
    std::vector<hosted::FactoryPreset> bank;
};
} // namespace

TEST_F (Lv2Presets, TheHostListsTheFactoryBankBesideTheProgram)
{
    std::set<std::string> labels;
    for (const auto& [uri, label] : host.presets (*plugin))
        EXPECT_TRUE (labels.insert (label).second) << "two presets labelled " << label;

    std::set<std::string> expected { "Default" };
    for (const auto& preset : bank)
        expected.insert (preset.name.toStdString());
    EXPECT_EQ (labels, expected);
}

TEST_F (Lv2Presets, LoadingAPresetGivesTheFactoryFilesParametersAndKeepsHQ)
{
    LilvTestInstance instance (host, *plugin, 48000.0, 512);
    ASSERT_TRUE (instance.isValid());
    instance.activate();
    instance.run (512);

    // HQ is the user's choice of quality: the menu's presets leave it alone, and so must the host's.
    instance.setValue (property ("HQ"), 1.0f);
    instance.run (512);

    for (const auto& preset : bank)
    {
        SCOPED_TRACE (preset.name);
        const auto uri = presetNamed (preset.name);
        ASSERT_FALSE (uri.empty());
        const std::unique_ptr<LilvState, StateDeleter> state (host.presetState (uri));
        ASSERT_NE (state, nullptr) << "lilv cannot read the state of " << uri;

        instance.restoreState (*state);
        const auto published = instance.run (512);

        ASSERT_EQ (published.size(), preset.values.size() + 1);
        for (const auto& [id, value] : preset.values)
        {
            const auto it = published.find (property (id));
            ASSERT_NE (it, published.end()) << id;
            EXPECT_FLOAT_EQ (it->second, value) << id;
        }
        EXPECT_EQ (published.at (property ("HQ")), 1.0f);
    }
}
