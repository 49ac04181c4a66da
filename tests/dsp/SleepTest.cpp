#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// A silent, settled instance sleeps. These tests render the same material
// with sleep allowed and with the full model run on every block, and hold
// the two to the same sound.

namespace
{
constexpr double rate = 48000.0;

/** A plucked note of one second: a few harmonics dying away, faded out at the end. */
void addNote (juce::AudioBuffer<float>& buffer, int start, double frequency, float level)
{
    const int length = (int) rate;
    const double pi = juce::MathConstants<double>::pi;
    for (int n = 0; n < length && start + n < buffer.getNumSamples(); ++n)
    {
        const double t = n / rate;
        const double tail = std::min (1.0, (length - n) / (0.01 * rate));
        const double x = std::exp (-t / 0.25) * tail
                         * (std::sin (2 * pi * frequency * t) + 0.5 * std::sin (4 * pi * frequency * t) + 0.25 * std::sin (6 * pi * frequency * t));
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            buffer.setSample (c, start + n, level * (float) x * (c == 0 ? 1.0f : 0.9f));
    }
}

struct Render
{
    juce::AudioBuffer<float> output;
    std::vector<bool> asleepAfterBlock;
    int blocksAsleep() const { return (int) std::count (asleepAfterBlock.begin(), asleepAfterBlock.end(), true); }
};

using Event = std::function<void (ProcessorHarness&, int block)>;

Render render (const juce::AudioBuffer<float>& input, bool hq, bool sleepAllowed, const Event& event = {},
               float comp = 0.0f, int blockSize = 128)
{
    ProcessorHarness h (rate, blockSize);
    if (input.getNumChannels() == 1)
    {
        juce::AudioProcessor::BusesLayout mono;
        mono.inputBuses.add (juce::AudioChannelSet::mono());
        mono.outputBuses.add (juce::AudioChannelSet::mono());
        EXPECT_TRUE (h.processor.setBusesLayout (mono));
    }
    h.prepare();
    h.processor.audioPath().sleepAllowed = sleepAllowed;
    h.set ("DIST", 0.8f);
    h.set ("COMP", comp);
    h.set ("HQ", hq ? 1.0f : 0.0f);

    Render r { input, {} };
    juce::MidiBuffer midi;
    for (int start = 0, block = 0; start < input.getNumSamples(); start += blockSize, ++block)
    {
        if (event)
            event (h, block);
        const int length = std::min (blockSize, input.getNumSamples() - start);
        juce::AudioBuffer<float> view (r.output.getArrayOfWritePointers(), r.output.getNumChannels(), start, length);
        h.processor.processBlock (view, midi);
        r.asleepAfterBlock.push_back (h.processor.audioPath().isAsleep());
    }
    return r;
}

struct Difference
{
    double errorToSignalDb;
    double peakDbfs;
};

Difference differenceOf (const juce::AudioBuffer<float>& reference, const juce::AudioBuffer<float>& tested)
{
    double signal = 0.0, error = 0.0, peak = 0.0;
    for (int c = 0; c < reference.getNumChannels(); ++c)
        for (int n = 0; n < reference.getNumSamples(); ++n)
        {
            const double x = reference.getSample (c, n), d = tested.getSample (c, n) - x;
            signal += x * x;
            error += d * d;
            peak = std::max (peak, std::abs (d));
        }
    return { 10.0 * std::log10 (error / signal + 1e-300), 20.0 * std::log10 (peak + 1e-300) };
}

/** Three notes with two seconds of digital silence between them. */
juce::AudioBuffer<float> phrase (int channels)
{
    juce::AudioBuffer<float> buffer (channels, (int) (9.5 * rate));
    buffer.clear();
    addNote (buffer, 0, 196.0, 0.5f);
    addNote (buffer, (int) (3 * rate), 247.0, 0.3f);
    addNote (buffer, (int) (6 * rate), 147.0, 0.6f);
    return buffer;
}

int firstSampleAbove (const juce::AudioBuffer<float>& b, int from, float level)
{
    for (int n = from; n < b.getNumSamples(); ++n)
        if (std::abs (b.getSample (0, n)) > level)
            return n;
    return -1;
}
} // namespace

/** The same phrase with the silent gaps replaced by an alternating -240 dBFS
    signal, far below anything the sleep state calls sound. */
juce::AudioBuffer<float> phraseWithInaudibleGaps (int channels)
{
    auto buffer = phrase (channels);
    for (double gapStart : { 1.0, 4.0 })
        for (int n = (int) (gapStart * rate); n < (int) ((gapStart + 2.0) * rate); ++n)
            for (int c = 0; c < channels; ++c)
                buffer.setSample (c, n, (n & 1) ? 1.0e-12f : -1.0e-12f);
    return buffer;
}

TEST (Sleep, APhraseWithSilentGapsSoundsTheSameAsTheFullModel)
{
    struct Case { bool hq; int channels; int blockSize; const char* name; };
    const Case cases[] = {
        { false, 2, 128, "normal, stereo" },
        { false, 1, 128, "normal, mono" },
        { false, 2, 97, "normal, stereo, odd block size" },
        { true, 2, 128, "HQ, stereo" },
        { true, 1, 128, "HQ, mono" },
    };

    for (const auto& c : cases)
    {
        const auto input = phrase (c.channels);
        const auto exact = render (input, c.hq, false, {}, 0.0f, c.blockSize);
        const auto slept = render (input, c.hq, true, {}, 0.0f, c.blockSize);
        const auto control = render (phraseWithInaudibleGaps (c.channels), c.hq, false, {}, 0.0f, c.blockSize);

        EXPECT_EQ (exact.blocksAsleep(), 0) << c.name;
        EXPECT_GT (slept.blocksAsleep(), (int) (1.0 * rate / c.blockSize)) << "sleeps in the gaps, " << c.name;

        const auto d = differenceOf (exact.output, slept.output);
        const auto own = differenceOf (exact.output, control.output);
        std::printf ("%-32s asleep %5.2f s, error-to-signal %7.1f dB, peak difference %7.1f dBFS"
                     " (the model against itself with -240 dBFS in the gaps: %7.1f dB, %7.1f dBFS)\n",
                     c.name, slept.blocksAsleep() * c.blockSize / rate, d.errorToSignalDb, d.peakDbfs,
                     own.errorToSignalDb, own.peakDbfs);

        EXPECT_LT (d.errorToSignalDb, -120.0) << c.name;
        EXPECT_LT (d.peakDbfs, -120.0) << c.name;

        // A change of history nobody can hear must not move the full model
        // either, or the comparison above would measure the model's own
        // rounding rather than sleeping. A network whose history wanders far
        // from zero shows here (the sustain network did, at -108 dB in HQ).
        EXPECT_LT (own.errorToSignalDb, -160.0) << c.name;
        EXPECT_LT (own.peakDbfs, -160.0) << c.name;
    }
}

TEST (Sleep, TheFirstNoteAfterALongSilenceStartsOnTheSameSample)
{
    for (bool hq : { false, true })
    {
        juce::AudioBuffer<float> input (2, (int) (12.5 * rate));
        input.clear();
        addNote (input, 0, 196.0, 0.5f);
        const int onset = (int) (11.0 * rate) + 37; // inside a block
        addNote (input, onset, 220.0, 0.5f);

        const auto exact = render (input, hq, false);
        const auto slept = render (input, hq, true);
        ASSERT_TRUE (slept.asleepAfterBlock[(std::size_t) (onset / 128 - 1)]) << "asleep before the note, hq " << hq;
        EXPECT_FALSE (slept.asleepAfterBlock[(std::size_t) (onset / 128)]) << "woken by the note, hq " << hq;

        for (float level : { 1.0e-6f, 1.0e-3f })
        {
            const int heard = firstSampleAbove (exact.output, onset - 1000, level);
            EXPECT_GE (heard, onset) << hq;
            EXPECT_EQ (firstSampleAbove (slept.output, onset - 1000, level), heard) << "hq " << hq << ", level " << level;
        }
        const auto d = differenceOf (exact.output, slept.output);
        std::printf ("%-4s note after 11 s of silence: error-to-signal %7.1f dB, peak difference %7.1f dBFS\n",
                     hq ? "HQ" : "normal", d.errorToSignalDb, d.peakDbfs);
        EXPECT_LT (d.errorToSignalDb, -120.0) << hq;
        EXPECT_LT (d.peakDbfs, -120.0) << hq;
    }
}

TEST (Sleep, ChangesDuringSilenceBehaveAsWithoutSleep)
{
    // A note, silence long enough to sleep (the gate's crest detector takes
    // about ten seconds to come to rest), a change at 12 s, a note at 13 s.
    const int changeBlock = (int) (12.0 * rate) / 128;
    struct Case
    {
        const char* name;
        std::function<void (ProcessorHarness&)> change;
        float comp = 0.0f;
    };
    const Case cases[] = {
        { "Sustain turned", [] (ProcessorHarness& h) { h.set ("DIST", 0.3f); } },
        { "Tone and Volume turned", [] (ProcessorHarness& h) { h.set ("TONELO", 0.9f); h.set ("LEVEL", 0.2f); } },
        { "Input and Output gain turned", [] (ProcessorHarness& h) { h.set ("IGAIN", 0.8f); h.set ("OGAIN", 0.3f); } },
        { "Mix to half", [] (ProcessorHarness& h) { h.set ("MIX", 0.5f); } },
        { "footswitch off", [] (ProcessorHarness& h) { h.set ("POWER", 0.0f); } },
        { "gate switched on", [] (ProcessorHarness& h) { h.set ("COMP", 0.5f); } },
        { "gate on throughout", {}, 0.4f },
        { "gate threshold raised", [] (ProcessorHarness& h) { h.set ("COMP", 0.7f); }, 0.4f },
        { "HQ switched on", [] (ProcessorHarness& h) { h.set ("HQ", 1.0f); } },
        { "host reset", [] (ProcessorHarness& h) { h.processor.reset(); } },
        { "prepared again at the same rate", [] (ProcessorHarness& h) { h.prepare(); } },
    };

    juce::AudioBuffer<float> input (2, (int) (14.5 * rate));
    input.clear();
    addNote (input, 0, 196.0, 0.5f);
    addNote (input, (int) (13.0 * rate), 165.0, 0.5f);

    for (const auto& c : cases)
    {
        const Event event = [&c, changeBlock] (ProcessorHarness& h, int block)
        {
            if (block == changeBlock && c.change)
                c.change (h);
        };
        const auto exact = render (input, false, false, event, c.comp);
        const auto slept = render (input, false, true, event, c.comp);

        EXPECT_TRUE (slept.asleepAfterBlock[(std::size_t) changeBlock - 1]) << "asleep before the change: " << c.name;
        if (c.change)
        {
            EXPECT_FALSE (slept.asleepAfterBlock[(std::size_t) changeBlock]) << "woken by the change: " << c.name;
        }

        const auto d = differenceOf (exact.output, slept.output);
        std::printf ("%-32s error-to-signal %7.1f dB, peak difference %7.1f dBFS\n", c.name, d.errorToSignalDb, d.peakDbfs);
        EXPECT_LT (d.errorToSignalDb, -120.0) << c.name;
        EXPECT_LT (d.peakDbfs, -120.0) << c.name;
    }
}

TEST (Sleep, AtTheHighestSettingsSleepsSoonAfterANote)
{
    // With Sustain, Volume and both gains at maximum the model's own floor
    // must still fall below the sleep threshold, in HQ as in normal mode.
    // The note has faded out at 1 s; its tail takes about 1.5 s to pass
    // below -140 dBFS at these settings.
    for (float tone : { 0.0f, 0.5f, 1.0f })
        for (bool hq : { false, true })
        {
            juce::AudioBuffer<float> input (2, (int) (4.0 * rate));
            input.clear();
            addNote (input, 0, 196.0, 0.5f);
            const Event highest = [tone] (ProcessorHarness& h, int block)
            {
                if (block != 0)
                    return;
                h.set ("DIST", 1.0f);
                h.set ("TONELO", tone);
                h.set ("LEVEL", 1.0f);
                h.set ("IGAIN", 1.0f);
                h.set ("OGAIN", 1.0f);
            };
            const auto exact = render (input, hq, false, highest);
            const auto slept = render (input, hq, true, highest);

            const auto asleep = std::find (slept.asleepAfterBlock.begin(), slept.asleepAfterBlock.end(), true);
            const double asleepAt = (double) (asleep - slept.asleepAfterBlock.begin() + 1) * 128 / rate;
            const auto d = differenceOf (exact.output, slept.output);
            std::printf ("%-6s tone %.1f: asleep at %.2f s, error-to-signal %7.1f dB, peak difference %7.1f dBFS\n",
                         hq ? "HQ" : "normal", tone, asleepAt, d.errorToSignalDb, d.peakDbfs);

            EXPECT_LT (asleepAt, 3.0) << "hq " << hq << ", tone " << tone;
            EXPECT_LT (d.errorToSignalDb, -120.0) << "hq " << hq << ", tone " << tone;
            EXPECT_LT (d.peakDbfs, -120.0) << "hq " << hq << ", tone " << tone;
        }
}
