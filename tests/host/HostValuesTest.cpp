// Values a host sets around the preparation must be the ones the plug-in
// plays with and the ones the host reads back, in both formats: a VST3 host
// once got the default sound back for values set right after prepareToPlay.
#include "HostedPlugin.h"

#include <vector>

namespace
{
using hosted::Format;

enum class When { beforeFirstPrepare, afterFirstPrepare, afterRateChange };

const char* nameOf (When when)
{
    switch (when)
    {
        case When::beforeFirstPrepare: return "before the first prepareToPlay";
        case When::afterFirstPrepare: return "between prepareToPlay and the first block";
        case When::afterRateChange: return "after a prepareToPlay at a new rate";
    }
    return "";
}

struct HostValue { const char* name; float value; };
const HostValue hostValues[] = { { "Sustain", 0.1f }, { "Tone", 0.8f }, { "Volume", 0.3f } };

struct Result
{
    juce::AudioBuffer<float> output;
    std::vector<float> valuesAfterwards;
};

/** Drives a bundle the way a DAW does: the values are set at the given moment,
    then one second of audio runs with the host's message loop turning between
    blocks, and the loop keeps turning a little after. */
Result runWithHostValues (Format format, When when, bool setValues = true)
{
    velmora::PluginLoader loader;
    auto plugin = hosted::load (loader, format);
    if (plugin == nullptr)
        return {};

    const auto applyValues = [&]
    {
        for (const auto& v : hostValues)
            if (setValues)
                hosted::findParameter (*plugin, v.name)->setValueNotifyingHost (v.value);
    };

    double rate = 48000.0;
    if (when == When::beforeFirstPrepare)
        applyValues();

    plugin->prepareToPlay (rate, 512);

    if (when == When::afterRateChange)
    {
        auto silence = juce::AudioBuffer<float> (2, 512);
        silence.clear();
        hosted::processInBlocks (*plugin, silence, 512);
        hosted::turnMessageLoop (50);
        plugin->releaseResources();
        rate = 44100.0;
        plugin->prepareToPlay (rate, 512);
    }

    if (when != When::beforeFirstPrepare)
        applyValues();

    Result result;
    result.output = hosted::testSignal (2, (int) rate, rate);
    juce::MidiBuffer midi;
    for (int start = 0; start < result.output.getNumSamples(); start += 512)
    {
        const auto length = juce::jmin (512, result.output.getNumSamples() - start);
        juce::AudioBuffer<float> block (result.output.getArrayOfWritePointers(), 2, start, length);
        plugin->processBlock (block, midi);
        hosted::turnMessageLoop();
    }
    hosted::turnMessageLoop (200);

    for (const auto& v : hostValues)
        result.valuesAfterwards.push_back (hosted::findParameter (*plugin, v.name)->getValue());

    plugin->releaseResources();
    return result;
}

float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float worst = 0.0f;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int n = 0; n < a.getNumSamples(); ++n)
            worst = std::max (worst, std::abs (a.getSample (c, n) - b.getSample (c, n)));
    return worst;
}
} // namespace

TEST (HostValues, ValuesSetAroundThePreparationTakeEffectAndStay)
{
    for (const auto when : { When::beforeFirstPrepare, When::afterFirstPrepare, When::afterRateChange })
    {
        SCOPED_TRACE (nameOf (when));
        const auto vst3 = runWithHostValues (Format::vst3, when);
        const auto untouched = runWithHostValues (Format::vst3, when, false);
        ASSERT_EQ (vst3.valuesAfterwards.size(), std::size (hostValues));
        for (size_t i = 0; i < std::size (hostValues); ++i)
            EXPECT_FLOAT_EQ (vst3.valuesAfterwards[i], hostValues[i].value) << "VST3 " << hostValues[i].name;
        EXPECT_GT (maxDifference (vst3.output, untouched.output), 0.01f) << "the sound is the one of the host's values";

        // JUCE 7.0.5's LV2 hosting builds a new instance in prepareToPlay and
        // gives it the control ports' values of its last run, not the values
        // set since: values set before the first prepareToPlay are lost inside
        // that host. Hosts on lilv keep them (see Lv2ControlPortsTest).
        if (when == When::beforeFirstPrepare)
            continue;

        const auto lv2 = runWithHostValues (Format::lv2, when);
        ASSERT_EQ (lv2.valuesAfterwards.size(), std::size (hostValues));
        for (size_t i = 0; i < std::size (hostValues); ++i)
            EXPECT_FLOAT_EQ (lv2.valuesAfterwards[i], hostValues[i].value) << "LV2 " << hostValues[i].name;

        // The same values give the same samples in both formats. At a new
        // rate the LV2 host builds a fresh instance, while the VST3 keeps its
        // history (the diode tables continue theirs), which leaves differences
        // far below those of lost values.
        if (when == When::afterRateChange)
            EXPECT_LT (maxDifference (vst3.output, lv2.output), 2.0e-3f);
        else
            EXPECT_EQ (maxDifference (vst3.output, lv2.output), 0.0f);
    }
}
