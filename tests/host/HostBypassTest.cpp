// The host's bypass switch, through the built bundles as a DAW drives them:
// it glides like the footswitch instead of clicking, the bypassed output is
// the input delayed by the latency the plug-in reports (so HQ does not shift
// the audio at every switch), and the pedal keeps running underneath, so
// switching back lands on exactly the output of an instance never bypassed.
// JUCE's default bypass jumped to the undelayed input in one sample.
#include "HostedPlugin.h"

#include <iostream>

namespace
{
using hosted::Format;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int switchOff = 140 * blockSize; // about 1.5 s, at a block start as hosts switch
constexpr int switchOn = 211 * blockSize;  // about 2.25 s
constexpr int settled = (int) (0.03 * rate); // the glide has arrived (about 22 ms at 48 kHz)

enum class Control { none, hostBypass, footswitch };

struct Run
{
    juce::AudioBuffer<float> input, output;
    int latency = 0;
};

/** A 220 Hz sine at -12 dBFS with Sustain at 60 %, the control switched off
    at switchOff and on again at switchOn. */
Run play (Format format, bool hq, Control control)
{
    velmora::PluginLoader loader;
    auto plugin = hosted::load (loader, format, rate, blockSize);
    if (plugin == nullptr)
        return {};

    // Set once prepared: JUCE's LV2 hosting drops values set before its first prepareToPlay.
    plugin->prepareToPlay (rate, blockSize);
    hosted::findParameter (*plugin, "Sustain")->setValueNotifyingHost (0.6f);
    hosted::findParameter (*plugin, "HQ")->setValueNotifyingHost (hq ? 1.0f : 0.0f);
    hosted::turnMessageLoop (20);

    auto* switched = control == Control::hostBypass   ? plugin->getBypassParameter()
                     : control == Control::footswitch ? hosted::findParameter (*plugin, "Power")
                                                      : nullptr;
    EXPECT_TRUE (control == Control::none || switched != nullptr);
    const float offValue = control == Control::hostBypass ? 1.0f : 0.0f;

    Run run;
    run.input.setSize (2, 3 * (int) rate);
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < run.input.getNumSamples(); ++n)
            run.input.setSample (c, n, 0.25f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * n / rate));
    run.output = run.input;

    juce::MidiBuffer midi;
    for (int start = 0; start < run.output.getNumSamples(); start += blockSize)
    {
        if (switched != nullptr && (start == switchOff || start == switchOn))
            switched->setValueNotifyingHost (start == switchOff ? offValue : 1.0f - offValue);

        juce::AudioBuffer<float> block (run.output.getArrayOfWritePointers(), 2, start,
                                        std::min (blockSize, run.output.getNumSamples() - start));
        plugin->processBlock (block, midi);
        hosted::turnMessageLoop (0);
    }
    run.latency = plugin->getLatencySamples();
    plugin->releaseResources();
    return run;
}

float largestStep (const juce::AudioBuffer<float>& b, int from, int to)
{
    float largest = 0.0f;
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int n = from + 1; n < to; ++n)
            largest = std::max (largest, std::abs (b.getSample (c, n) - b.getSample (c, n - 1)));
    return largest;
}

/** The largest difference between a[n] and b[n - delay] over [from, to). */
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int delay, int from, int to)
{
    float largest = 0.0f;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int n = from; n < to; ++n)
            largest = std::max (largest, std::abs (a.getSample (c, n) - b.getSample (c, n - delay)));
    return largest;
}
} // namespace

TEST (HostBypass, GlidesLikeTheFootswitchToTheInputDelayedByTheReportedLatency)
{
    for (const auto format : { Format::vst3, Format::lv2 })
        for (const bool hq : { false, true })
        {
            SCOPED_TRACE (juce::String (hosted::nameOf (format)) + (hq ? " HQ" : " normal"));
            const auto bypassed = play (format, hq, Control::hostBypass);
            const auto footswitched = play (format, hq, Control::footswitch);
            const auto untouched = play (format, hq, Control::none);
            ASSERT_EQ (bypassed.output.getNumSamples(), 3 * (int) rate);

            EXPECT_EQ (bypassed.latency, hq ? untouched.latency : 0);
            if (hq)
                EXPECT_GT (bypassed.latency, 0);

            // The glides, off and on: no step beyond the footswitch's own at the same moments.
            for (const int at : { switchOff, switchOn })
            {
                SCOPED_TRACE (at == switchOff ? "switching off" : "switching on");
                const auto window = std::make_pair (at - blockSize, at + settled);
                const auto footswitchStep = largestStep (footswitched.output, window.first, window.second);
                const auto bypassStep = largestStep (bypassed.output, window.first, window.second);
                EXPECT_LE (bypassStep, footswitchStep * 1.05f) << "the footswitch's largest step is " << footswitchStep;
                std::cout << "  " << hosted::nameOf (format) << (hq ? " HQ" : " normal") << (at == switchOff ? ", off" : ", on")
                          << ": largest step with the host bypass " << bypassStep << ", with the footswitch " << footswitchStep << std::endl;
            }

            // Bypassed: the input, delayed by the reported latency, sample for sample.
            EXPECT_EQ (largestDifference (bypassed.output, bypassed.input, bypassed.latency, switchOff + settled, switchOn), 0.0f);
            // The processed sound is something else entirely, so the comparison above means something.
            EXPECT_GT (largestDifference (untouched.output, untouched.input, untouched.latency, switchOff + settled, switchOn), 0.05f);

            // Back on: exactly the output of an instance that was never bypassed.
            EXPECT_EQ (largestDifference (bypassed.output, untouched.output, 0, switchOn + settled, bypassed.output.getNumSamples()), 0.0f);
        }
}
