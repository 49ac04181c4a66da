/*
 * Drives the plug-in's processor through ProcessorHarness and checks behaviour at the block level:
 * pass-through before preparation, power off and mix at zero giving the aligned dry signal, HQ
 * latency and the thread that announces it, restart fades, splitting of long blocks, the gate,
 * extreme knob settings, and host bypass. Each test builds fresh harnesses, sets parameters by ID
 * and renders buffers in place. It then compares the samples with the input, with a delayed copy
 * from delayedSample, or with a second harness. The latency test pumps the system message queue
 * itself.
 */
#include "ProcessorHarness.h"
#include "SystemMessageQueue.h"

#include <gtest/gtest.h>

namespace
{
float rmsOf (const juce::AudioBuffer<float>& b, int channel, int start, int length)
{
    return b.getRMSLevel (channel, start, length);
}

/** x delayed by `delay` samples with linear interpolation, in double. */
double delayedSample (const juce::AudioBuffer<float>& x, int channel, int n, double delay)
{
    // Example: n = 10 and delay = 2.5 give position 7.5, so i = 7 and frac = 0.5, which averages
    // samples 7 and 8. Indices below 0 read as silence, as from a delay line that starts empty.
    const double position = n - delay;
    const int i = (int) std::floor (position);
    const double frac = position - i;
    auto at = [&] (int k) { return k >= 0 ? (double) x.getSample (channel, k) : 0.0; };
    return (1.0 - frac) * at (i) + frac * at (i + 1);
}
} // namespace

TEST (BlockDriver, VolumeAtZeroFallsSilentOnceThePotSettles)
{
    ProcessorHarness h;
    h.prepare();
    h.set ("LEVEL", 0.0f);
    h.set ("DIST", 1.0f);
    auto buffer = ProcessorHarness::sine (220.0, h.rate, 48000, 0.8f);
    h.process (buffer);
    // Only the second half of the buffer is checked, which leaves the first half for the level
    // setting to settle.
    EXPECT_LT (rmsOf (buffer, 0, 24000, 24000), 1e-5f);
    EXPECT_LT (rmsOf (buffer, 1, 24000, 24000), 1e-5f);
}

TEST (BlockDriver, ABlockBeforeAnyPreparationPassesThroughUnchanged)
{
    // Both HQ settings are tried; with no prepare call, each must return the block bit-identical.
    for (bool hq : { false, true })
    {
        ProcessorHarness h;
        h.set ("HQ", hq ? 1.0f : 0.0f);
        const auto input = ProcessorHarness::sine (330.0, h.rate, 256);
        auto output = input;
        h.process (output);
        for (int n = 0; n < input.getNumSamples(); ++n)
            ASSERT_EQ (output.getSample (0, n), input.getSample (0, n)) << "hq " << hq << " at " << n;
    }
}

TEST (BlockDriver, PowerOffPassesTheInputExactlyWithoutHQ)
{
    ProcessorHarness h;
    h.prepare();
    h.set ("POWER", 0.0f);
    h.set ("DIST", 1.0f);
    const auto input = ProcessorHarness::sine (330.0, h.rate, 9600);
    auto output = input;
    h.process (output);

    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < input.getNumSamples(); ++n)
            ASSERT_EQ (output.getSample (c, n), input.getSample (c, n)) << c << ":" << n;
}

TEST (BlockDriver, PowerOffInHQIsTheInputDelayedByLatencyPlusOne)
{
    ProcessorHarness h;
    h.prepare();
    h.set ("POWER", 0.0f);
    h.set ("HQ", 1.0f);
    const auto input = ProcessorHarness::sine (440.0, h.rate, 4800);
    auto output = input;
    h.process (output);

    // The HQ latency can be fractional, which is why the expected output is interpolated at
    // latency + 1 samples rather than shifted by whole samples.
    const double latency = h.processor.audioPath().currentLatency();
    ASSERT_GT (latency, 0.5);
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < input.getNumSamples(); ++n)
            ASSERT_NEAR (output.getSample (c, n), delayedSample (input, c, n, latency + 1.0), 2e-6) << c << ":" << n;
}

TEST (BlockDriver, MixAtZeroGivesTheAlignedDrySignal)
{
    for (bool hq : { false, true })
    {
        ProcessorHarness h;
        h.prepare();
        h.set ("MIX", 0.0f);
        h.set ("HQ", hq ? 1.0f : 0.0f);
        const auto input = ProcessorHarness::sine (440.0, h.rate, 4800);
        auto output = input;
        h.process (output);

        // Without HQ the dry signal is compared undelayed; with HQ it must match the input delayed
        // by the latency plus one sample.
        const double delay = hq ? h.processor.audioPath().currentLatency() + 1.0 : 0.0;
        for (int n = 0; n < input.getNumSamples(); ++n)
            ASSERT_NEAR (output.getSample (0, n), delayedSample (input, 0, n, delay), 2e-6) << "hq " << hq << " at " << n;
    }
}

// The processing has its new latency in the block of the switch; the host
// hears of it from the message thread, never from inside the audio callback
// (announcing takes the processor's listener lock and posts a message).
TEST (BlockDriver, LatencyChangesInTheBlockOfTheSwitchAndIsAnnouncedFromTheMessageThread)
{
    ProcessorHarness h;
    h.prepare();
    // Six 128-sample blocks: HQ goes on at block 2 and off at block 4.
    auto buffer = ProcessorHarness::sine (440.0, h.rate, 128 * 6);
    std::vector<int> processing, announcedInTheCallback;

    juce::MidiBuffer midi;
    for (int block = 0; block < 6; ++block)
    {
        if (block == 2)
            h.set ("HQ", 1.0f);
        if (block == 4)
            h.set ("HQ", 0.0f);
        // The view points into the buffer's channels at an offset, so each block processes the
        // next 128 samples in place.
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, block * 128, 128);
        h.processor.processBlock (view, midi);
        processing.push_back (h.processor.currentLatency());
        // getLatencySamples is what the host sees; nothing dispatches messages inside this loop,
        // so it must stay 0 for all six blocks.
        announcedInTheCallback.push_back (h.processor.getLatencySamples());
    }

    // Rounded to whole samples, as the processor reports latency in integers; the bound of 20
    // keeps it to a small delay.
    const int hqLatency = (int) std::lround (h.processor.audioPath().currentLatency());
    ASSERT_GT (hqLatency, 0);
    EXPECT_LT (hqLatency, 20);
    // The expected pattern shows the processing latency changing in the very block where HQ is
    // switched, with no block of lag.
    EXPECT_EQ (processing, (std::vector<int> { 0, 0, hqLatency, hqLatency, 0, 0 }));
    EXPECT_EQ (announcedInTheCallback, std::vector<int> (6, 0)) << "the audio callback announced a latency";

    // Switched on again: the message thread announces it shortly after.
    h.set ("HQ", 1.0f);
    juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, 0, 128);
    h.processor.processBlock (view, midi);
    // Polls for up to 5 s, emptying the system queue each round, because the announcement arrives
    // as a message handled on this thread.
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    while (h.processor.getLatencySamples() != hqLatency && juce::Time::getMillisecondCounter() < deadline)
    {
        // Passing true makes the call return false instead of waiting when nothing is pending, so
        // this loop empties the queue and stops.
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}
        juce::Thread::sleep (2);
    }
    EXPECT_EQ (h.processor.getLatencySamples(), hqLatency);
}

TEST (BlockDriver, OutputRestartsFromDryAndFadesIn)
{
    // A reference instance whose fades are forced to "fully processed" right
    // after the restart gives the wet signal; the instance under test must
    // glide from the aligned dry signal to it.
    using Restart = std::function<void (ProcessorHarness&)>;
    // Each call builds the tested and the reference harness with the same restart; forcing the
    // reference's fades to 1 makes its output the fully processed signal.
    auto expectFadeAfter = [] (const Restart& restart, const char* what)
    {
        ProcessorHarness test, reference;
        for (auto* h : { &test, &reference })
        {
            h->prepare();
            h->set ("DIST", 0.8f);
            if (restart)
            {
                auto warmUp = ProcessorHarness::sine (200.0, h->rate, 2048);
                h->process (warmUp);
                restart (*h);
                juce::AudioBuffer<float> empty (2, 0);
                juce::MidiBuffer midi;
                // The restart comes after a warm-up so that the fade starts again from a running
                // state; the empty block applies the new settings before the measured input.
                h->processor.processBlock (empty, midi); // a block of 0 samples still runs the update
            }
        }
        reference.processor.audioPath().powerFade.state = 1.0f;
        reference.processor.audioPath().mixFade.state = 1.0f;

        const auto input = ProcessorHarness::sine (200.0, test.rate, 2048);
        auto tested = input, wet = input;
        test.process (tested);
        reference.process (wet);

        const double coef = test.processor.audioPath().powerFade.coef;
        // For a one-pole glide, coef = exp(-1 / (tau * rate)), so tau in ms is -1000 / (rate * ln
        // coef). For example, 1.6 ms at 48 kHz is 76.8 samples, which gives coef near 0.987.
        EXPECT_NEAR (-1000.0 / (test.rate * std::log (coef)), 1.6, 0.05) << "time constant in ms, " << what;

        // Power and Mix both restart at 0 and follow 1 - coef^(n+1).
        const double delay = test.processor.audioPath().hqActive ? test.processor.audioPath().currentLatency() + 1.0 : 0.0;
        double glide = 1.0;
        for (int n = 0; n < 1024; ++n)
        {
            glide *= coef;
            const double p = 1.0 - glide;
            const double dry = delayedSample (input, 0, n, delay);
            // The power fade blends dry with the mix stage, which itself blends dry with wet, both
            // at p. At n = 0, p = 1 - coef (about 0.013), so the output is nearly the dry sample.
            const double expected = dry * (1.0 - p) + (dry * (1.0 - p) + wet.getSample (0, n) * p) * p;
            ASSERT_NEAR (tested.getSample (0, n), expected, 1e-4) << what << " at " << n;
        }
        EXPECT_NEAR (tested.getSample (0, 0), input.getSample (0, 0), 0.05) << "starts at the dry signal, " << what;
    };

    expectFadeAfter ({}, "the first preparation");
    expectFadeAfter ([] (ProcessorHarness& h) { h.set ("HQ", 1.0f); }, "switching HQ on");
    // Re-preparing at 96 kHz also checks that the 1.6 ms time constant holds at the new rate.
    expectFadeAfter ([] (ProcessorHarness& h) { h.rate = 96000.0; h.prepare(); }, "a rate change");
}

TEST (BlockDriver, HQAt96kRunsTheModelAt384kWithNetworksFor192k)
{
    ProcessorHarness h (96000.0);
    h.set ("HQ", 1.0f);
    h.prepare();
    // HQ set before prepare must already be active after the first preparation.
    EXPECT_TRUE (h.processor.audioPath().hqActive) << "HQ already on at the first preparation";
    EXPECT_EQ (h.processor.audioPath().processingRate(), 384000.0);
    // 3840 samples at 384 kHz is 10 ms of dry delay.
    EXPECT_EQ (h.processor.audioPath().dryDelay[0].size, 3840);
    EXPECT_EQ (h.processor.audioPath().gates[0].sampleRate, 96000.0) << "the gate stays at the host rate";
}

TEST (BlockDriver, LongBlocksAreProcessedInPrepSizedPieces)
{
    ProcessorHarness whole (48000.0, 128), pieces (48000.0, 128);
    for (auto* h : { &whole, &pieces })
    {
        h->prepare();
        h->set ("DIST", 0.9f);
        h->set ("HQ", 1.0f);
    }

    auto a = ProcessorHarness::sine (300.0, 48000.0, 1000);
    auto b = a;
    juce::MidiBuffer midi;
    whole.processor.processBlock (a, midi); // eight times the prepared size
    // 1000 is not a multiple of 128, so the last piece is short; exact equality shows that
    // splitting inside processBlock matches feeding the pieces from outside.
    pieces.process (b);

    for (int n = 0; n < 1000; ++n)
        ASSERT_EQ (a.getSample (1, n), b.getSample (1, n)) << n;
}

TEST (BlockDriver, GateIsSilentRightAfterSwitchingOnAndClosesOnSilence)
{
    ProcessorHarness h;
    h.prepare();
    h.set ("COMP", 0.5f);

    auto buffer = ProcessorHarness::sine (1000.0, h.rate, 48000);
    buffer.clear (24000, 24000);
    h.process (buffer);

    // 3 ms at 48 kHz is 144 samples; the first hold - 1 samples must be exactly zero.
    const int hold = (int) (0.003 * h.rate);
    EXPECT_EQ (buffer.getMagnitude (0, 0, hold - 1), 0.0f) << "the gate starts closed with a 3 ms hold";
    EXPECT_GT (rmsOf (buffer, 0, 12000, 12000), 0.01f) << "open while playing";
    EXPECT_LT (buffer.getMagnitude (0, 36000, 12000), 1e-6f) << "closed after silence";
}

TEST (BlockDriver, StaysFiniteAndBoundedAtEveryKnobExtreme)
{
    const char* knobs[] = { "DIST", "TONELO", "LEVEL", "IGAIN", "OGAIN" };
    for (bool hq : { false, true })
        for (int combination = 0; combination < 32; ++combination)
        {
            ProcessorHarness h;
            h.prepare();
            for (int k = 0; k < 5; ++k)
                h.set (knobs[k], (combination >> k) & 1 ? 1.0f : 0.0f);
            h.set ("HQ", hq ? 1.0f : 0.0f);

            constexpr int length = 24000;
            juce::AudioBuffer<float> buffer (2, length);
            for (int n = 0; n < length; ++n)
            {
                // Toggles every 50 samples, which is a full-scale 480 Hz square wave at 48 kHz.
                const float fullScale = (n / 50) % 2 ? 1.0f : -1.0f;
                const float value = n < 4800 ? fullScale : n < 9600 ? 1.0f : 0.0f; // square, DC, silence
                buffer.setSample (0, n, value);
                buffer.setSample (1, n, value);
            }
            h.process (buffer);

            for (int c = 0; c < 2; ++c)
                for (int n = 0; n < length; ++n)
                {
                    const float y = buffer.getSample (c, n);
                    ASSERT_TRUE (std::isfinite (y)) << combination << " hq " << hq;
                    ASSERT_LT (std::abs (y), 32.0f) << combination << " hq " << hq << " at " << n;
                }
            // The last 480 samples of silence must have decayed below 0.01.
            EXPECT_LT (buffer.getMagnitude (0, length - 480, 480), 0.01f) << "silence settles, combination " << combination;
        }
}

TEST (BlockDriver, HostBypassIsTheInputDelayedByTheReportedLatencyAndResumesWhereItWas)
{
    // Mono and stereo, odd and single-sample blocks, HQ and the gate: the
    // bypassed output leaves all of them out. The bypass is switched on in
    // silence, while the instance sleeps, and off again while it plays.
    struct Case { bool stereo; int block; bool hq; bool gate; };
    // Blocks of 37 and of 1 sample test uneven splitting; the mono cases set a mono layout before
    // prepare.
    for (const auto c : { Case { true, 128, false, false }, Case { true, 37, true, false },
                          Case { false, 512, true, true }, Case { false, 1, false, true } })
    {
        SCOPED_TRACE (juce::String (c.stereo ? "stereo" : "mono") + ", blocks of " + juce::String (c.block)
                      + (c.hq ? ", HQ" : "") + (c.gate ? ", gate" : ""));
        const auto render = [&c] (bool switchBypass)
        {
            ProcessorHarness h (48000.0, c.block);
            if (! c.stereo)
            {
                juce::AudioProcessor::BusesLayout layout;
                layout.inputBuses.add (juce::AudioChannelSet::mono());
                layout.outputBuses.add (juce::AudioChannelSet::mono());
                EXPECT_TRUE (h.processor.setBusesLayout (layout));
            }
            h.set ("DIST", 0.8f);
            h.set ("HQ", c.hq ? 1.0f : 0.0f);
            h.set ("COMP", c.gate ? 0.9f : 0.0f);
            h.prepare();

            const int channels = c.stereo ? 2 : 1;
            auto signal = ProcessorHarness::sine (330.0, h.rate, 24000, 0.4f, channels);
            // Zeroes the first 9600 samples (0.2 s at 48 kHz).
            signal.applyGainRamp (0, 9600, 0.0f, 0.0f); // 0.2 s of silence first: the instance falls asleep
            auto output = signal;

            juce::MidiBuffer midi;
            for (int start = 0; start < output.getNumSamples(); start += c.block)
            {
                const int length = std::min (c.block, output.getNumSamples() - start);
                juce::AudioBuffer<float> view (output.getArrayOfWritePointers(), channels, start, length);
                // Bypass covers the blocks starting from 7200, inside the silence, up to those
                // starting before 16800, during the tone.
                if (switchBypass && start >= 7200 && start < 16800)
                    h.processor.processBlockBypassed (view, midi);
                else
                    h.processor.processBlock (view, midi);
            }
            return std::make_tuple (signal, output, h.processor.getLatencySamples());
        };

        const auto [input, bypassed, latency] = render (true);
        // The same settings without bypass give the reference for the samples after the bypass
        // ends.
        const auto [unused, untouched, unusedLatency] = render (false);
        // A default harness's audio path supplies the HQ latency to compare with; without HQ the
        // reported latency must be 0.
        EXPECT_EQ (latency, c.hq ? (int) std::lround (ProcessorHarness().processor.audioPath().currentLatency()) : 0);

        // From the bypass switched on in silence until it is switched off,
        // leaving 50 ms after each for the block to start and the glide to arrive.
        float bypassedError = 0.0f, resumedError = 0.0f;
        for (int ch = 0; ch < input.getNumChannels(); ++ch)
        {
            // 2400 samples is 50 ms at 48 kHz; from there on, the bypassed output must equal the
            // input shifted by the reported latency, exactly.
            for (int n = 7200 + 2400; n < 16800; ++n)
                bypassedError = std::max (bypassedError, std::abs (bypassed.getSample (ch, n) - input.getSample (ch, n - latency)));
            // Once bypass ends, the output must match the never-bypassed render exactly, so the
            // processing picks up where it left off.
            for (int n = 16800 + 2400; n < 24000; ++n)
                resumedError = std::max (resumedError, std::abs (bypassed.getSample (ch, n) - untouched.getSample (ch, n)));
        }
        EXPECT_EQ (bypassedError, 0.0f);
        EXPECT_EQ (resumedError, 0.0f);
    }
}
