// The sound must not change when the audio path is made faster. Each case
// renders a stretch of the demo phrase through a whole processor at fixed knob
// settings (normal and HQ, mono and stereo, moving knobs, the gate, HQ
// switches) and compares it with the output kept in golden/. The comparison
// allows an error-to-signal ratio of -120 dB and reports how many samples are
// bit-identical.
//
// With STOMPKIN_GOLDEN_BIT_EXACT set (scripts/cross-test.sh sets it), every
// sample must match to the bit: the DSP does the same IEEE operations in
// the same order on every processor, so a build for another one must give
// exactly the committed output.
//
// Regenerate the expected output only on purpose, after a deliberate change of
// sound: STOMPKIN_REGENERATE_GOLDEN=1 ./stompkin_unit_tests --gtest_filter='GoldenOutput*'
#include "ProcessorHarness.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "TestData.h"

namespace
{
constexpr double rate = 48000.0;
constexpr int hostBlock = 128;
constexpr int caseLength = 6144;
constexpr double allowedErrorToSignalDb = -120.0;

using Knobs = std::map<std::string, float>;

struct GoldenCase
{
    const char* name;
    bool stereo;
    Knobs knobs;
    int phraseStart = 22000;
    int rightStart = phraseStart + 24000;
    // Called before each block with its index; may move knobs.
    std::function<void (ProcessorHarness&, int)> beforeBlock = {};
    std::vector<int> blockSizes = { hostBlock };
};

const Knobs crunch { { "DIST", 0.8f }, { "TONELO", 0.5f }, { "LEVEL", 0.5f } };
const Knobs extreme { { "DIST", 1.0f }, { "TONELO", 0.0f }, { "LEVEL", 1.0f }, { "IGAIN", 1.0f }, { "OGAIN", 0.25f } };
const Knobs cleanBlend { { "DIST", 0.0f }, { "TONELO", 1.0f }, { "LEVEL", 0.3f }, { "IGAIN", 0.3f }, { "MIX", 0.6f } };
const Knobs gated { { "DIST", 0.7f }, { "TONELO", 0.3f }, { "LEVEL", 0.6f }, { "COMP", 0.4f } };

Knobs withHQ (Knobs knobs)
{
    knobs["HQ"] = 1.0f;
    return knobs;
}

/** Glides the three pots for a while, lets them settle, then steps them. */
void sweepPots (ProcessorHarness& h, int block)
{
    if (block >= 8 && block < 16)
    {
        const float x = (float) (block - 8) / 8.0f;
        h.set ("DIST", 0.2f + 0.7f * x);
        h.set ("TONELO", 0.9f - 0.8f * x);
        h.set ("LEVEL", 0.3f + 0.5f * x);
    }
    if (block == 36)
    {
        h.set ("TONELO", 0.6f);
        h.set ("LEVEL", 0.4f);
    }
    if (block == 40)
        h.set ("DIST", 0.1f);
}

/** Footswitch off and on again while the gate works. */
void stompPower (ProcessorHarness& h, int block)
{
    if (block == 20)
        h.set ("POWER", 0.0f);
    if (block == 30)
        h.set ("POWER", 1.0f);
}

void toggleHQ (ProcessorHarness& h, int block)
{
    if (block == 12)
        h.set ("HQ", 1.0f);
    if (block == 32)
        h.set ("HQ", 0.0f);
}

const std::vector<GoldenCase>& goldenCases()
{
    // Odd block sizes, one beyond the prepared maximum, exercise every per-block path.
    const std::vector<int> ragged { 128, 37, 256, 1, 100, 64 };
    static const std::vector<GoldenCase> cases {
        { "normal-crunch", true, crunch },
        { "normal-extreme", true, extreme },
        { "normal-clean-blend", true, cleanBlend },
        { "normal-pot-sweep", true, crunch, 22000, 46000, sweepPots },
        { "normal-gate", true, gated, 216000, 20000, stompPower, ragged },
        { "hq-crunch", true, withHQ (crunch) },
        { "hq-extreme", true, withHQ (extreme) },
        { "hq-pot-sweep", true, withHQ (crunch), 22000, 46000, sweepPots },
        { "hq-gate", true, withHQ (gated), 216000, 20000, stompPower, ragged },
        { "hq-switching", true, crunch, 22000, 46000, toggleHQ },
        { "mono-normal-extreme", false, extreme },
        { "mono-hq-pot-sweep", false, withHQ (cleanBlend), 22000, 46000, sweepPots },
    };
    return cases;
}

const std::vector<float>& demoPhrase()
{
    static const std::vector<float> phrase = []
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (new juce::FileInputStream (testdata::demoPhrase()), true));
        std::vector<float> samples;
        if (reader == nullptr)
            return samples;
        juce::AudioBuffer<float> buffer (1, (int) reader->lengthInSamples);
        reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, false);
        samples.assign (buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
        return samples;
    }();
    return phrase;
}

/** Left: the phrase from the case's start; right: another, quieter stretch, so
    that a mixed-up or shared channel state shows. */
juce::AudioBuffer<float> inputFor (const GoldenCase& c)
{
    const auto& phrase = demoPhrase();
    const int channels = c.stereo ? 2 : 1;
    juce::AudioBuffer<float> input (channels, caseLength);
    for (int n = 0; n < caseLength; ++n)
    {
        input.setSample (0, n, phrase[(std::size_t) (c.phraseStart + n)]);
        if (channels == 2)
            input.setSample (1, n, 0.7f * phrase[(std::size_t) (c.rightStart + n)]);
    }
    return input;
}

juce::AudioBuffer<float> render (const GoldenCase& c)
{
    ProcessorHarness h (rate, hostBlock);
    if (! c.stereo)
    {
        const auto mono = juce::AudioChannelSet::mono();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (mono);
        layout.outputBuses.add (mono);
        EXPECT_TRUE (h.processor.setBusesLayout (layout));
    }

    Knobs knobs { { "POWER", 1.0f }, { "DIST", 0.5f }, { "TONELO", 0.5f }, { "LEVEL", 0.5f }, { "IGAIN", 0.5f },
                  { "OGAIN", 0.5f }, { "MIX", 1.0f }, { "COMP", 0.0f }, { "HQ", 0.0f } };
    for (const auto& [id, value] : c.knobs)
        knobs[id] = value;
    for (const auto& [id, value] : knobs)
        h.set (id.c_str(), value);
    h.prepare();

    auto buffer = inputFor (c);
    juce::MidiBuffer midi;
    for (int start = 0, index = 0; start < caseLength; ++index)
    {
        if (c.beforeBlock)
            c.beforeBlock (h, index);
        const int length = std::min (c.blockSizes[(std::size_t) index % c.blockSizes.size()], caseLength - start);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        h.processor.processBlock (view, midi);
        start += length;
    }
    return buffer;
}

juce::File goldenFile (const GoldenCase& c)
{
    return testdata::goldenDirectory().getChildFile (juce::String (c.name) + ".f32");
}

/** Channels one after the other, as little-endian 32-bit floats. */
void writeGolden (const juce::File& file, const juce::AudioBuffer<float>& output)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
    for (int c = 0; c < output.getNumChannels(); ++c)
        for (int n = 0; n < output.getNumSamples(); ++n)
            out.writeFloat (output.getSample (c, n));
}

std::vector<float> readGolden (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    std::vector<float> samples (data.getSize() / sizeof (float));
    juce::MemoryInputStream in (data, false);
    for (auto& s : samples)
        s = in.readFloat();
    return samples;
}

class GoldenOutput : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P (GoldenOutput, MatchesTheReferenceRender)
{
    const auto& c = GetParam();
    ASSERT_GT (demoPhrase().size(), (std::size_t) (std::max (c.phraseStart, c.rightStart) + caseLength)) << testdata::demoPhrase().getFullPathName();

    const auto output = render (c);
    const auto file = goldenFile (c);

    if (std::getenv ("STOMPKIN_REGENERATE_GOLDEN") != nullptr)
    {
        writeGolden (file, output);
        std::cout << "regenerated " << file.getFullPathName() << "\n";
        return;
    }

    ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName() << " is missing";
    const auto expected = readGolden (file);
    ASSERT_EQ (expected.size(), (std::size_t) (output.getNumChannels() * caseLength)) << "channel count or length changed";

    double signal = 0.0, error = 0.0;
    int identical = 0;
    for (int ch = 0; ch < output.getNumChannels(); ++ch)
    {
        double channelSignal = 0.0;
        for (int n = 0; n < caseLength; ++n)
        {
            const float want = expected[(std::size_t) (ch * caseLength + n)];
            const float got = output.getSample (ch, n);
            ASSERT_TRUE (std::isfinite (got)) << "channel " << ch << " sample " << n;
            signal += (double) want * want;
            channelSignal += (double) want * want;
            error += ((double) got - want) * ((double) got - want);
            identical += std::memcmp (&want, &got, sizeof (float)) == 0 ? 1 : 0;
        }
        ASSERT_GT (channelSignal, 1e-6) << "the reference of channel " << ch << " is silent, so it proves nothing";
    }

    const double errorToSignalDb = error > 0.0 ? 10.0 * std::log10 (error / signal) : -std::numeric_limits<double>::infinity();
    const int total = output.getNumChannels() * caseLength;
    RecordProperty ("bit_identical_samples", identical);
    std::cout << c.name << ": " << identical << " of " << total << " samples bit-identical, error-to-signal "
              << errorToSignalDb << " dB\n";
    EXPECT_LE (errorToSignalDb, allowedErrorToSignalDb) << identical << " of " << total << " samples bit-identical";
    if (std::getenv ("STOMPKIN_GOLDEN_BIT_EXACT") != nullptr)
    {
        EXPECT_EQ (identical, total) << "samples differ from the reference in their last bits";
    }
}

INSTANTIATE_TEST_SUITE_P (Renders, GoldenOutput, ::testing::ValuesIn (goldenCases()), [] (const auto& testCase)
{
    std::string name = testCase.param.name;
    std::replace (name.begin(), name.end(), '-', '_');
    return name;
});
} // namespace
