// The factory bank in an LV2 host's own preset menu: lilv finds every factory
// sound in the bundle, and loading one the way lilv-based hosts do sets the
// host's ports to the sound's values (what Ardour's generic controls show and
// save), gives the plug-in the parameters that choosing it in the plug-in's
// menu gives, names it there, and leaves HQ alone.
#include "BuiltBundles.h"
#include "FactoryPresetValues.h"
#include "LilvTestInstance.h"

#include "shell/ParameterTable.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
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

TEST_F (Lv2Presets, TheHostListsTheFactoryBank)
{
    std::set<std::string> labels;
    for (const auto& [uri, label] : host.presets (*plugin))
        EXPECT_TRUE (labels.insert (label).second) << "two presets labelled " << label;

    std::set<std::string> expected;
    for (const auto& preset : bank)
        expected.insert (preset.name.toStdString());
    EXPECT_EQ (labels, expected);
}

TEST_F (Lv2Presets, LoadingAPresetSetsThePortsAndTheFactoryFilesValuesAndKeepsHQ)
{
    LilvTestInstance instance (host, *plugin, 48000.0, 512);
    ASSERT_TRUE (instance.isValid());
    instance.activate();

    // HQ is the user's choice of quality: the menu's presets leave it alone, and so must the host's.
    instance.port ("HQ") = 1.0f;
    instance.run (512);

    for (const auto& preset : bank)
    {
        SCOPED_TRACE (preset.name);
        const auto uri = presetNamed (preset.name);
        ASSERT_FALSE (uri.empty());
        const std::unique_ptr<LilvState, StateDeleter> state (host.presetState (uri));
        ASSERT_NE (state, nullptr) << "lilv cannot read the state of " << uri;

        instance.restoreState (*state);
        instance.run (512);

        for (const auto& [id, value] : preset.values)
        {
            const auto& spec = *std::find_if (velmora::ParameterTable::specs().begin(), velmora::ParameterTable::specs().end(),
                                              [&id = id] (const auto& s) { return id == s.id; });
            const auto port = instance.port (id.toStdString());
            EXPECT_EQ (port, spec.isSwitch() ? value : spec.real (value)) << id << ": the host's port";
            EXPECT_EQ (instance.pluginValue (id.toStdString()), value) << id << ": the plug-in's value";
        }
        EXPECT_EQ (instance.port ("HQ"), 1.0f);
        EXPECT_EQ (instance.pluginValue ("HQ"), 1.0f);
        EXPECT_EQ (instance.pluginDocument().at ("presetName"), preset.name.toStdString());
    }
}
