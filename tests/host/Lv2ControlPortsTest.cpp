// The LV2's parameters as control ports, as lilv-based hosts read, set, save
// and restore them. Before, they were patch properties only: Ardour showed
// 0 for every value it had not set itself, jalv could set none, lv2apply
// refused the plug-in, and a host's state test could not read them back.
#include "BuiltBundles.h"
#include "FactoryPresetValues.h"
#include "LilvTestInstance.h"

#include "lv2/Lv2PortLayout.h"
#include "shell/ParameterTable.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <lv2/atom/atom.h>
#include <lv2/state/state.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
using velmora::ParameterTable;

struct StateDeleter
{
    void operator() (LilvState* state) const { lilv_state_free (state); }
};
using State = std::unique_ptr<LilvState, StateDeleter>;

struct NodeDeleter
{
    void operator() (LilvNode* node) const { lilv_node_free (node); }
};
using Node = std::unique_ptr<LilvNode, NodeDeleter>;


class Lv2ControlPorts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (plugin, nullptr) << "lilv does not find " << hosted::lv2Uri() << " in " << hosted::lv2Bundle();
    }

    std::unique_ptr<LilvTestInstance> start (std::optional<LilvTestInstance::BlockLengthOption> option = LilvTestInstance::BlockLengthOption {})
    {
        auto instance = std::make_unique<LilvTestInstance> (host, *plugin, 48000.0, 512, option);
        EXPECT_TRUE (instance->isValid());
        if (instance->isValid())
        {
            instance->activate();
            instance->run (512);
        }
        return instance;
    }

    /** Every parameter the plug-in holds against the value its port stands for. */
    static void expectPluginFollowsPorts (LilvTestInstance& instance)
    {
        const auto document = instance.pluginDocument();
        const auto& specs = ParameterTable::specs();
        for (int i = 0; i < (int) specs.size(); ++i)
        {
            const auto& spec = specs[(size_t) i];
            const auto attribute = juce::String (spec.stateKey).toStdString();
            ASSERT_EQ (document.count (attribute), 1u) << attribute;
            EXPECT_EQ ((float) juce::String (document.at (attribute)).getDoubleValue(),
                       velmora::Lv2PortLayout::normalisedFromPort (i, instance.port (spec.id)))
                << spec.id << " with its port at " << instance.port (spec.id);
        }
    }

    LilvTestHost host { hosted::lv2Bundle().toStdString() };
    const LilvPlugin* plugin = host.plugin (hosted::lv2Uri().toStdString());
};
} // namespace

TEST_F (Lv2ControlPorts, TheBundleDeclaresOneControlInputPerParameterFromTheTable)
{
    const auto numPorts = lilv_plugin_get_num_ports (plugin);
    std::vector<float> minimum (numPorts), maximum (numPorts), defaults (numPorts);
    lilv_plugin_get_port_ranges_float (plugin, minimum.data(), maximum.data(), defaults.data());

    const Node controlPort (lilv_new_uri (host.world(), LV2_CORE__ControlPort));
    const Node inputPort (lilv_new_uri (host.world(), LV2_CORE__InputPort));
    const Node toggled (lilv_new_uri (host.world(), LV2_CORE__toggled));
    const Node unit (lilv_new_uri (host.world(), "http://lv2plug.in/ns/extensions/units#unit"));

    for (const auto& spec : ParameterTable::specs())
    {
        SCOPED_TRACE (spec.id);
        const Node symbol (lilv_new_string (host.world(), spec.id));
        const auto* port = lilv_plugin_get_port_by_symbol (plugin, symbol.get());
        ASSERT_NE (port, nullptr);
        const auto index = lilv_port_get_index (plugin, port);
        EXPECT_TRUE (lilv_port_is_a (plugin, port, controlPort.get()) && lilv_port_is_a (plugin, port, inputPort.get()));

        const Node name (lilv_port_get_name (plugin, port));
        EXPECT_STREQ (lilv_node_as_string (name.get()), spec.label);
        EXPECT_EQ (minimum[index], spec.start);
        EXPECT_EQ (maximum[index], spec.end);
        EXPECT_EQ (defaults[index], spec.defaultValue);
        EXPECT_EQ (lilv_port_has_property (plugin, port, toggled.get()), spec.isSwitch());

        auto* units = lilv_port_get_value (plugin, port, unit.get());
        const std::string expectedUnit = std::string (spec.unit) == "%"    ? "http://lv2plug.in/ns/extensions/units#pc"
                                         : std::string (spec.unit) == "dB" ? "http://lv2plug.in/ns/extensions/units#db"
                                                                                 : "";
        EXPECT_EQ (units != nullptr ? std::string (lilv_node_as_uri (lilv_nodes_get_first (units))) : std::string(), expectedUnit);
        lilv_nodes_free (units);
    }

    // A distortion plug-in that needs nothing from its host.
    const Node distortion (lilv_new_uri (host.world(), "http://lv2plug.in/ns/lv2core#DistortionPlugin"));
    const Node a (lilv_new_uri (host.world(), "http://www.w3.org/1999/02/22-rdf-syntax-ns#type"));
    EXPECT_TRUE (lilv_world_ask (host.world(), lilv_plugin_get_uri (plugin), a.get(), distortion.get()));
    auto* required = lilv_plugin_get_required_features (plugin);
    EXPECT_EQ (lilv_nodes_size (required), 0u);
    lilv_nodes_free (required);
}

TEST_F (Lv2ControlPorts, ThePluginFollowsThePortsTheHostSets)
{
    auto instance = start();
    {
        SCOPED_TRACE ("the ports' defaults, applied at the first run");
        expectPluginFollowsPorts (*instance);
    }

    instance->port ("DIST") = 90.0f;
    instance->port ("IGAIN") = -6.0f;
    instance->port ("POWER") = 0.0f;
    instance->port ("HQ") = 1.0f;
    instance->run (512);
    {
        SCOPED_TRACE ("values the host set");
        expectPluginFollowsPorts (*instance);
        EXPECT_GT (instance->port ("latency"), 0.0f) << "the latency port reports HQ's latency";
    }

    // Outside the range: limited to it. No number at all: not taken.
    instance->port ("TONELO") = 250.0f;
    instance->port ("OGAIN") = -100.0f;
    instance->port ("MIX") = std::numeric_limits<float>::quiet_NaN();
    instance->port ("COMP") = std::numeric_limits<float>::infinity();
    instance->run (512);
    EXPECT_EQ (instance->pluginValue ("TONELO"), 1.0f);
    EXPECT_EQ (instance->pluginValue ("OGAIN"), 0.0f);
    EXPECT_EQ (instance->pluginValue ("MIX"), 1.0f) << "NaN left Mix at its last value";
    EXPECT_EQ (instance->pluginValue ("COMP"), 0.0f) << "infinity left the gate at its last value";

    instance->port ("HQ") = 0.0f;
    instance->run (512);
    EXPECT_EQ (instance->port ("latency"), 0.0f);
}

TEST_F (Lv2ControlPorts, AStateFromBeforeThePortsLoadsToItsValuesAndPortsTheHostDidNotSetForItDoNotUndoIt)
{
    // A session saved by the bundle before it had control ports: only the
    // plug-in's state, no port values, so the host's ports keep what they
    // held before the restore, which stands for nothing now.
    const auto file = hosted::lv2StateBeforeControlPorts().loadFileAsString().toStdString();
    State state (lilv_state_new_from_string (host.world(), host.mapFeature(), file.c_str()));
    ASSERT_NE (state, nullptr);

    const auto bank = hosted::factoryPresetValues();
    const auto gatedFuzz = std::find_if (bank.begin(), bank.end(), [] (const auto& p) { return p.name == "06 - Gated Fuzz"; });
    ASSERT_NE (gatedFuzz, bank.end());
    const auto expectGatedFuzz = [&] (LilvTestInstance& instance)
    {
        for (const auto& [id, value] : gatedFuzz->values)
            EXPECT_EQ (instance.pluginValue (id.toStdString()), value) << id;
        EXPECT_EQ (instance.pluginValue ("HQ"), 0.0f) << "the session's HQ";
        EXPECT_EQ (instance.pluginDocument().at ("presetName"), "06 - Gated Fuzz");
    };

    {
        SCOPED_TRACE ("a session opened: restored before the first run, the ports at their defaults");
        LilvTestInstance instance (host, *plugin, 48000.0, 512);
        ASSERT_TRUE (instance.isValid());
        instance.restoreState (*state);
        instance.activate();
        instance.run (512);
        expectGatedFuzz (instance);
    }
    {
        SCOPED_TRACE ("restored into a running instance whose ports the host had just set");
        auto instance = start();
        instance->port ("DIST") = 20.0f;
        instance->port ("HQ") = 1.0f;
        instance->restoreState (*state);
        instance->run (512);
        expectGatedFuzz (*instance);

        // The next port the host moves is applied again; the others stay without effect.
        instance->port ("DIST") = 30.0f;
        instance->run (512);
        EXPECT_FLOAT_EQ (instance->pluginValue ("DIST"), 0.3f);
        EXPECT_FLOAT_EQ (instance->pluginValue ("COMP"), 0.55f);
    }
}

TEST_F (Lv2ControlPorts, RandomStatesRestoreTheirPortsAndThePluginFollowsThem)
{
    // What a host's randomised state test does (pluginval's for LV2 among
    // them): random values, save, other random values, restore, read back.
    std::mt19937 random (20261214);
    const auto randomise = [&random] (LilvTestInstance& instance)
    {
        for (const auto& spec : ParameterTable::specs())
        {
            std::uniform_real_distribution<float> within (spec.start, spec.end);
            instance.port (spec.id) = spec.isSwitch() ? (float) (random() % 2) : within (random);
        }
        instance.run (512);
    };

    auto source = start();
    auto target = start();
    for (int round = 0; round < 10; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        randomise (*source);
        State saved (source->saveState());
        ASSERT_NE (saved, nullptr);

        randomise (*target);
        target->restoreState (*saved);
        target->run (512);

        for (const auto& spec : ParameterTable::specs())
            EXPECT_EQ (target->port (spec.id), source->port (spec.id)) << spec.id << ": the host's port after the restore";
        expectPluginFollowsPorts (*target);
        EXPECT_EQ (target->pluginDocument().at ("isHQ"), source->pluginDocument().at ("isHQ"));
    }
}

TEST_F (Lv2ControlPorts, EveryWayHostsAnnounceTheirBlockLengthIsAccepted)
{
    // Audacity announced maxBlockLength as a 64-bit atom:Int and was refused
    // ("Incompatible plugin"). A longer run than announced is processed in
    // parts; a host that announces nothing (lv2apply) gets a working plug-in too.
    auto reference = start();
    std::vector<float> expected;
    for (int block = 0; block < 4; ++block)
    {
        for (size_t n = 0; n < 512; ++n)
            reference->input[0][n] = reference->input[1][n] = 0.3f * std::sin (0.01f * (float) (block * 512 + (int) n));
        reference->run (512);
        expected.insert (expected.end(), reference->output[0].begin(), reference->output[0].end());
    }

    using Option = LilvTestInstance::BlockLengthOption;
    const std::optional<Option> options[] { Option { LV2_ATOM__Int, 4, 512 }, Option { LV2_ATOM__Int, 8, 512 },
                                            Option { LV2_ATOM__Long, 4, 512 }, Option { LV2_ATOM__Long, 8, 512 },
                                            std::nullopt };
    for (const auto& option : options)
    {
        SCOPED_TRACE (option ? option->describe() : "no options at all");
        LilvTestInstance instance (host, *plugin, 48000.0, 2048, option);
        ASSERT_TRUE (instance.isValid());
        instance.activate();
        instance.run (512); // the same first cycle as the reference's start()
        for (size_t n = 0; n < 2048; ++n)
            instance.input[0][n] = instance.input[1][n] = 0.3f * std::sin (0.01f * (float) n);
        instance.run (2048);
        EXPECT_EQ (instance.output[0], expected) << "one run of 2048 frames after announcing 512, or nothing";
    }
}

// A damaged or hand-edited session file: the state text claims a negative
// or huge size. JUCE's reader allocated that size and the host aborted on
// every load of the session.
TEST_F (Lv2ControlPorts, ADamagedSessionStateIsRefusedAndLeavesTheInstanceAsItWas)
{
    auto instance = start();
    instance->port ("DIST") = 30.0f;
    instance->run (512);
    const auto before = instance->pluginDocument();

    juce::MemoryBlock notAState;
    notAState.append ("not a state at all", 18);
    for (const std::string text : std::vector<std::string> { "-5.ABCDEF", "999999999999.ABCDEF", "4294967301.ABCDEF", "12.", "", "garbage",
                                    "6.ABCDEF\xe1\x8b", notAState.toBase64Encoding().toStdString() })
    {
        SCOPED_TRACE (text);
        EXPECT_NE (instance->restorePluginStateText (text), LV2_STATE_SUCCESS);
        EXPECT_EQ (instance->pluginDocument(), before);
        instance->run (512);
    }

    // A good state text still restores.
    auto saved = start();
    saved->port ("DIST") = 70.0f;
    saved->run (512);
    State state (saved->saveState());
    instance->restoreState (*state);
    instance->run (512);
    EXPECT_FLOAT_EQ (instance->pluginValue ("DIST"), 0.7f);
}

// A host that offers a sample rate the circuit is not built for gets no
// instance (NaN made 8192 NaN samples, a negative rate values up to 3.4e38).
TEST_F (Lv2ControlPorts, AnInstanceIsRefusedForARateThatIsNoSampleRate)
{
    struct Case { double rate; bool made; };
    for (const auto& c : { Case { std::numeric_limits<double>::quiet_NaN(), false }, Case { -48000.0, false }, Case { 0.0, false },
                           Case { 1.0e-300, false }, Case { 4.0e9, false }, Case { std::numeric_limits<double>::infinity(), false },
                           Case { 8000.0, true }, Case { 44100.0, true }, Case { 768000.0, true } })
    {
        SCOPED_TRACE (c.rate);
        LilvTestInstance instance (host, *plugin, c.rate, 512);
        ASSERT_EQ (instance.isValid(), c.made);
        if (! c.made)
            continue;
        instance.activate();
        instance.input[0].assign (512, 0.5f);
        instance.input[1].assign (512, -0.5f);
        instance.run (512);
        for (const auto& channel : instance.output)
            for (const auto sample : channel)
                ASSERT_TRUE (std::isfinite (sample) && std::abs (sample) < 100.0f);
    }
}
