// Upstream plug-ins do emit NaN and infinities. None of them may reach the
// output, and none may silence the pedal for good: after the bad samples the
// output returns to what the same input without them gives.
#include "HostedPlugin.h"

#include <cmath>
#include <limits>

namespace
{
using hosted::Format;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int badAt = (int) rate;                  // 1 s in
constexpr int recoveredAt = badAt + (int) rate / 2; // 0.5 s after

/** A steady two-note signal, so the comparison after the bad samples is not
    made on a fading tail. */
juce::AudioBuffer<float> steadySignal()
{
    juce::AudioBuffer<float> buffer (2, 2 * (int) rate);
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
        {
            const auto t = n / rate;
            buffer.setSample (c, n, (float) (0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 196.0 * t)
                                             + 0.15 * std::sin (2.0 * juce::MathConstants<double>::pi * 293.7 * t + c)));
        }
    return buffer;
}

juce::AudioBuffer<float> render (Format format, bool hq, juce::AudioBuffer<float> buffer)
{
    velmora::PluginLoader loader;
    auto plugin = hosted::load (loader, format, rate, blockSize);
    if (plugin == nullptr)
        return {};

    plugin->prepareToPlay (rate, blockSize);
    juce::AudioBuffer<float> warmUp (2, blockSize);
    warmUp.clear();
    hosted::processInBlocks (*plugin, warmUp, blockSize);
    hosted::turnMessageLoop (50);
    hosted::findParameter (*plugin, "HQ")->setValueNotifyingHost (hq ? 1.0f : 0.0f);
    hosted::processInBlocks (*plugin, warmUp, blockSize);
    hosted::turnMessageLoop (50);

    hosted::processInBlocks (*plugin, buffer, blockSize);
    plugin->releaseResources();
    return buffer;
}

struct BadInput
{
    const char* what;
    int length;
    float value;
    bool alternateSign;
};

const BadInput badInputs[] = {
    { "a 10-sample NaN burst", 10, std::numeric_limits<float>::quiet_NaN(), false },
    { "10 samples of +/- infinity", 10, std::numeric_limits<float>::infinity(), true },
    // Finite, but the input stage overflows on it, so the circuit's own state goes non-finite.
    { "one sample at the float limit", 1, 3.0e38f, false },
};
} // namespace

TEST (NonFiniteInput, NeverReachesTheOutputAndThePedalRecoversWithinHalfASecond)
{
    const auto clean = steadySignal();

    for (const auto format : { Format::vst3, Format::lv2 })
        for (const bool hq : { false, true })
        {
            const auto reference = render (format, hq, clean);
            ASSERT_EQ (reference.getNumSamples(), clean.getNumSamples());

            for (const auto& bad : badInputs)
            {
                SCOPED_TRACE (juce::String (hosted::nameOf (format)) + (hq ? ", HQ, " : ", normal, ") + bad.what);
                auto input = clean;
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < bad.length; ++i)
                        input.setSample (c, badAt + i, bad.alternateSign && i % 2 == 1 ? -bad.value : bad.value);

                const auto output = render (format, hq, input);
                ASSERT_EQ (output.getNumSamples(), clean.getNumSamples());

                float worstAfterRecovery = 0.0f;
                for (int c = 0; c < 2; ++c)
                    for (int n = 0; n < output.getNumSamples(); ++n)
                    {
                        const auto y = output.getSample (c, n);
                        ASSERT_TRUE (std::isfinite (y)) << "channel " << c << " sample " << n;
                        if (n < badAt)
                            ASSERT_EQ (y, reference.getSample (c, n)) << "before the bad input, channel " << c << " sample " << n;
                        if (n >= recoveredAt)
                            worstAfterRecovery = std::max (worstAfterRecovery, std::abs (y - reference.getSample (c, n)));
                    }

                EXPECT_LT (worstAfterRecovery, 1.0e-5f) << "(-100 dB) half a second after the bad input";
            }
        }
}
