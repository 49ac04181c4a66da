#include "shell/ParameterTable.h"
#include "HostedPlugin.h"

namespace
{
class Vst3Host : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plugin = loadFresh();
        ASSERT_NE (plugin, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> loadFresh()
    {
        juce::String error;
        auto instance = loader.load (velmora::PluginLoader::Format::vst3, hosted::vst3Bundle(), 48000.0, 512, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    velmora::PluginLoader loader;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

const char* labelOf (int index) { return velmora::ParameterTable::spec (index).label; }
} // namespace

TEST_F (Vst3Host, DescribesItselfAsAStereoDistortionEffect)
{
    const auto descriptions = loader.describe (velmora::PluginLoader::Format::vst3, hosted::vst3Bundle());
    ASSERT_EQ (descriptions.size(), 1);
    const auto& d = *descriptions[0];
    EXPECT_EQ (d.name, "Stompkin");
    EXPECT_EQ (d.manufacturerName, "Velmora");
    EXPECT_EQ (d.version, "1.3");
    EXPECT_EQ (d.category, "Fx|Distortion");
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
}

TEST_F (Vst3Host, SeesTheTablesParametersInIndexOrder)
{
    const auto& params = plugin->getParameters();
    ASSERT_GE (params.size(), velmora::ParameterTable::count);

    for (int i = 0; i < velmora::ParameterTable::count; ++i)
        EXPECT_EQ (params[i]->getName (100), labelOf (i)) << "index " << i;

    // Anything past the table's can only be the wrapper's own bypass switch.
    for (int i = velmora::ParameterTable::count; i < params.size(); ++i)
        EXPECT_EQ (params[i], plugin->getBypassParameter()) << params[i]->getName (100);
}

TEST_F (Vst3Host, ParameterDefaultsTextsAndSteps)
{
    struct Case { const char* name; float defaultValue; const char* defaultText; };
    const Case cases[] = {
        { "Power", 1.0f, "On" },          { "Sustain", 0.5f, "50.0 %" },  { "Tone", 0.5f, "50.0 %" },
        { "Volume", 0.5f, "50.0 %" },     { "Input Gain", 0.5f, "0.0 dB" }, { "Output Gain", 0.5f, "0.0 dB" },
        { "Mix", 1.0f, "100.0 %" },       { "Noise Gate", 0.0f, "0.0 %" }, { "HQ", 0.0f, "Off" },
    };

    for (const auto& c : cases)
    {
        auto* p = hosted::findParameter (*plugin, c.name);
        ASSERT_NE (p, nullptr) << c.name;
        EXPECT_NEAR (p->getDefaultValue(), c.defaultValue, 1e-6) << c.name;
        EXPECT_EQ (p->getText (c.defaultValue, 100), c.defaultText) << c.name;
    }

    EXPECT_EQ (hosted::findParameter (*plugin, "Input Gain")->getText (0.25f, 100), "-12.0 dB");
    EXPECT_EQ (hosted::findParameter (*plugin, "Power")->getText (0.49f, 100), "Off");
    EXPECT_NEAR (hosted::findParameter (*plugin, "Tone")->getValueForText ("75 %"), 0.75f, 1e-6);
    EXPECT_NEAR (hosted::findParameter (*plugin, "Output Gain")->getValueForText ("-6 dB"), 0.375f, 1e-6);
    EXPECT_NEAR (hosted::findParameter (*plugin, "Sustain")->getValueForText ("200"), 1.0f, 1e-6);
    EXPECT_NEAR (hosted::findParameter (*plugin, "Input Gain")->getValueForText ("abc"), 0.5f, 1e-6);

    auto* hq = hosted::findParameter (*plugin, "HQ");
    EXPECT_TRUE (hq->isDiscrete());
    EXPECT_EQ (hq->getNumSteps(), 2);

    auto* power = hosted::findParameter (*plugin, "Power");
    EXPECT_FALSE (power->isDiscrete());
    EXPECT_EQ (power->getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps());
}

TEST_F (Vst3Host, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    using Set = juce::AudioChannelSet;
    struct Case { Set in; Set out; bool accepted; const char* what; };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true, "mono/mono" },
        { Set::stereo(), Set::stereo(), true, "stereo/stereo" },
        { Set::mono(), Set::stereo(), false, "mono/stereo" },
        { Set::stereo(), Set::mono(), false, "stereo/mono" },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), c.accepted) << c.what;
    }
}

TEST_F (Vst3Host, ExposesNoNamedPrograms)
{
    // The wrapper publishes a program list only for more than one program, so a
    // host sees at most the single unnamed one; presets are the plug-in's own files.
    EXPECT_LE (plugin->getNumPrograms(), 1);
    for (int i = 0; i < plugin->getNumPrograms(); ++i)
        EXPECT_EQ (plugin->getProgramName (i), "");
    plugin->setCurrentProgram (3);
    EXPECT_EQ (plugin->getCurrentProgram(), 0);
}

TEST_F (Vst3Host, PassesAudioUnchangedWithThePowerOff)
{
    auto& instance = plugin;
    instance->prepareToPlay (48000.0, 512);
    hosted::findParameter (*instance, "Power")->setValueNotifyingHost (0.0f);

    // The first half lets the footswitch fade out; the second half must be the input, bit for bit.
    const auto input = hosted::testSignal (2, 48000, 48000.0);
    auto output = input;
    hosted::processInBlocks (*instance, output, 512);

    for (int c = 0; c < 2; ++c)
        for (int n = 24000; n < input.getNumSamples(); ++n)
            ASSERT_EQ (output.getSample (c, n), input.getSample (c, n)) << "channel " << c << " sample " << n;

    instance->releaseResources();
}

TEST_F (Vst3Host, StateCarriesTheVst2BankHeader)
{
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    auto* component = xml->getChildByName ("IComponent");
    ASSERT_NE (component, nullptr);

    juce::MemoryBlock raw;
    ASSERT_TRUE (raw.fromBase64Encoding (component->getAllSubText()));
    ASSERT_GT (raw.getSize(), 176u);
    const auto* bytes = static_cast<const char*> (raw.getData());

    // The wrapper's own 16-byte "VstW" block comes first, then the fxb bank record.
    EXPECT_EQ (juce::String (bytes, 4), "VstW");
    EXPECT_EQ (juce::String (bytes + 16, 4), "CcnK");
    EXPECT_EQ (juce::String (bytes + 24, 4), "FBCh");
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 32), juce::ByteOrder::bigEndianInt ("K731"));
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 36), 0x00010300u);

    const auto chunkSize = juce::ByteOrder::bigEndianInt (bytes + 16 + 156);
    EXPECT_EQ (chunkSize, raw.getSize() - 176);
    EXPECT_EQ (juce::String (bytes + 176, 4), "VC2!") << "the chunk is the processor's own state";
}

// HQ adds the oversampler's delay, which a host compensates only once the
// plug-in reports it: switched on by its parameter, as a host's automation
// or the renderer does, the report reaches the host within a few turns of
// its message loop after the next block.
TEST_F (Vst3Host, SwitchingHQOnReportsItsLatencyToTheHost)
{
    plugin->setNonRealtime (true);
    plugin->prepareToPlay (44100.0, 512);
    ASSERT_EQ (plugin->getLatencySamples(), 0);
    hosted::findParameter (*plugin, "HQ")->setValueNotifyingHost (1.0f);

    juce::AudioBuffer<float> block (2, 512);
    block.clear();
    juce::MidiBuffer midi;
    plugin->processBlock (block, midi);
    for (int turns = 0; turns < 100 && plugin->getLatencySamples() == 0; ++turns)
        hosted::turnMessageLoop (20);

    EXPECT_GT (plugin->getLatencySamples(), 0);
    plugin->releaseResources();
}
