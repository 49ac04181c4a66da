// The same value set in the VST3 and in the LV2 gives the same sound, bit for
// bit: a VST3 host sets the normalised value the plug-in reads from the typed
// text, an LV2 host sets the control port to the real value, and both must
// reach the DSP as the same float. In Ardour the two formats once differed
// for Tone and Mix.
#include "BuiltBundles.h"
#include "HostedPlugin.h"
#include "LilvTestInstance.h"

#include "shell/ParameterTable.h"

namespace
{
using velmora::ParameterTable;

struct Setting
{
    const char* id;
    const char* real; // in the parameter's units, as a user types it
};

// Each parameter at a few values, set one after the other on top of the last.
const Setting settings[] = {
    { "DIST", "37.0" },   { "DIST", "62.5" },   { "DIST", "100.0" },  { "DIST", "39.4" },
    { "TONELO", "13.0" }, { "TONELO", "37.0" }, { "TONELO", "78.3" }, { "TONELO", "0.1" },
    { "LEVEL", "21.0" },  { "LEVEL", "79.8" },  { "LEVEL", "42.42" },
    { "IGAIN", "-24.0" }, { "IGAIN", "-5.3" },  { "IGAIN", "19.8" },  { "IGAIN", "24.0" },  { "IGAIN", "1.1" },
    { "OGAIN", "-17.2" }, { "OGAIN", "0.1" },   { "OGAIN", "11.0" },  { "OGAIN", "-3.3" },
    { "MIX", "0.0" },     { "MIX", "33.0" },    { "MIX", "66.6" },    { "MIX", "91.7" },
    { "COMP", "12.0" },   { "COMP", "55.5" },   { "COMP", "0.0" },
    { "HQ", "1.0" },      { "TONELO", "61.1" }, { "MIX", "47.3" },    { "HQ", "0.0" },
    { "POWER", "0.0" },   { "POWER", "1.0" },
};

const velmora::ParameterSpec& specFor (const char* id)
{
    for (const auto& spec : ParameterTable::specs())
        if (std::string (id) == spec.id)
            return spec;
    throw std::out_of_range (id);
}
} // namespace

TEST (FormatsAgree, TheSameValueInTheVst3AndTheLv2GivesTheSameSamples)
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512, blocksPerSetting = 6;

    velmora::PluginLoader loader;
    auto vst3 = hosted::load (loader, hosted::Format::vst3, rate, blockSize);
    ASSERT_NE (vst3, nullptr);
    vst3->prepareToPlay (rate, blockSize);

    LilvTestHost lilv (hosted::lv2Bundle().toStdString());
    const auto* plugin = lilv.plugin (hosted::lv2Uri().toStdString());
    ASSERT_NE (plugin, nullptr);
    LilvTestInstance lv2 (lilv, *plugin, rate, blockSize);
    ASSERT_TRUE (lv2.isValid());
    lv2.activate();

    const auto signal = hosted::testSignal (2, (int) std::size (settings) * blocksPerSetting * blockSize, rate);
    juce::MidiBuffer midi;
    int start = 0;
    for (const auto& setting : settings)
    {
        const auto& spec = specFor (setting.id);
        const auto text = juce::String (setting.real) + " " + spec.unit;
        SCOPED_TRACE (juce::String (setting.id) + " at " + text);

        // The VST3 host sets the value the plug-in reads from the typed text;
        // the LV2 host holds the typed number as its port's float.
        auto* parameter = hosted::findParameter (*vst3, spec.label);
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (parameter->getValueForText (text));
        lv2.port (setting.id) = std::stof (setting.real);

        for (int block = 0; block < blocksPerSetting; ++block, start += blockSize)
        {
            juce::AudioBuffer<float> vst3Block (2, blockSize);
            for (int c = 0; c < 2; ++c)
            {
                vst3Block.copyFrom (c, 0, signal, c, start, blockSize);
                std::copy_n (signal.getReadPointer (c, start), blockSize, lv2.input[(size_t) c].begin());
            }
            vst3->processBlock (vst3Block, midi);
            hosted::turnMessageLoop (0);
            lv2.run (blockSize);

            for (int c = 0; c < 2; ++c)
                ASSERT_TRUE (std::equal (lv2.output[(size_t) c].begin(), lv2.output[(size_t) c].end(), vst3Block.getReadPointer (c)))
                    << "channel " << c << " of block " << block << " differs";
        }
    }
    vst3->releaseResources();
}
