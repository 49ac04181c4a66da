// What hosts do to a plug-in, through the built VST3 and LV2: changing block
// sizes, sample rates and layouts, re-preparation and reset while playing,
// automation and state calls from other threads while the audio thread runs,
// many instances created and destroyed with their news request unanswered,
// and two instances playing at once. Fixed seeds; every part is bounded.
#include "AllocationCounter.h"
#include "HostedPlugin.h"
#include "newsfeed/LoopbackHttpServer.h"

#include <atomic>
#include <cstdlib>
#include <thread>

namespace
{
using hosted::Format;

constexpr float outputBound = 64.0f; // far above anything the pedal can give for inputs within +/-1

const double sampleRates[] = { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };

/** Finite and bounded, or a description of the first sample that is not. */
juce::String checkOutput (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            if (const auto y = buffer.getSample (c, n); ! std::isfinite (y) || std::abs (y) > outputBound)
                return "channel " + juce::String (c) + " sample " + juce::String (n) + " is " + juce::String (y);
    return {};
}

void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            buffer.setSample (c, n, random.nextFloat() * 2.0f - 1.0f);
}

/** Sets every parameter, now to a random value, now through a random text. */
class Automation
{
public:
    Automation (juce::AudioPluginInstance& p, juce::int64 seed) : plugin (p), random (seed) {}

    void step()
    {
        auto& params = plugin.getParameters();
        auto* p = params[random.nextInt (params.size())];
        if (random.nextInt (4) == 0)
            p->setValueNotifyingHost (p->getValueForText (randomText()));
        else
            p->setValueNotifyingHost (random.nextFloat());
    }

private:
    juce::String randomText()
    {
        const char* const texts[] = { "75 %", "-6 dB", "On", "Off", "200", "-300 dB", "abc", "", "0.5", "1e9" };
        return texts[random.nextInt (juce::numElementsInArray (texts))];
    }

    juce::AudioPluginInstance& plugin;
    juce::Random random;
};

/** One playing session: the audio thread (this one) processes blocks of
    changing sizes while a second thread automates every parameter and the
    message thread is busy with state; the audio thread resets now and then. */
struct Session
{
    juce::AudioPluginInstance& plugin;
    Format format;
    double rate;
    int channels;
    int preparedBlock;
    juce::int64 seed;

    void run()
    {
        plugin.prepareToPlay (rate, preparedBlock);

        std::atomic<bool> playing { true }, automating { true };
        std::thread automationThread ([this, &playing, &automating]
        {
            Automation automation (plugin, seed + 1);
            while (playing.load())
            {
                automation.step();
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
            automating = false;
        });

        std::thread audioThread ([this, &playing] { play(); playing = false; });

        juce::MemoryBlock state;
        while (playing.load())
        {
            plugin.getStateInformation (state);
            plugin.setStateInformation (state.getData(), (int) state.getSize());
            hosted::turnMessageLoop (2);
        }

        // The VST3 host converts texts under the message manager's lock, so the
        // message loop keeps turning until the automation has stopped.
        while (automating.load())
            hosted::turnMessageLoop (1);
        audioThread.join();
        automationThread.join();
        plugin.releaseResources();
        hosted::turnMessageLoop (5);
    }

    void play()
    {
        juce::Random random (seed);
        juce::AudioBuffer<float> buffer (channels, 2 * preparedBlock + 3);
        juce::MidiBuffer midi;
        // JUCE's VST3 host sizes its own bus buffers in the first process call
        // after an activation; those allocations are the host's, not the plug-in's.
        bool hostWarmingUp = true;

        for (int block = 0; block < 120; ++block)
        {
            const auto length = nextLength (random);
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), channels, 0, length);
            fillNoise (view, random);

            allocation_counter::Counts counts;
            {
                allocation_counter::Scope scope;
                plugin.processBlock (view, midi);
                counts = scope.counts();
            }

            const auto problem = checkOutput (view);
            EXPECT_TRUE (problem.isEmpty()) << where (block, length) << problem;
            // A block longer than prepared breaks the host's promise; the LV2 wrapper then grows its buffers.
            if (length <= preparedBlock && ! hostWarmingUp)
                EXPECT_EQ (counts.allocations + counts.releases, 0) << where (block, length) << "allocates";
            if (::testing::Test::HasFailure())
                return;

            hostWarmingUp = random.nextInt (40) == 0;
            if (hostWarmingUp)
                plugin.reset();
        }
    }

    int nextLength (juce::Random& random) const
    {
        // A VST3 host must stay within the prepared size, and JUCE 7.0.5's VST3
        // wrapper copies a longer block past its buffers, so only the LV2 gets longer ones.
        const int lengths[] = { 1, 7, 64, 1027, preparedBlock, 2 * preparedBlock + 3 };
        const int choices = format == Format::lv2 ? 6 : 5;
        return std::min (lengths[random.nextInt (choices)], format == Format::lv2 ? 2 * preparedBlock + 3 : preparedBlock);
    }

    juce::String where (int block, int length) const
    {
        return juce::String (hosted::nameOf (format)) + " at " + juce::String (rate) + " Hz, " + juce::String (channels)
               + " channel(s), block " + juce::String (block) + " of " + juce::String (length) + " samples: ";
    }
};

bool useLayout (juce::AudioPluginInstance& plugin, int channels)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return plugin.setBusesLayout (layout);
}

/** The newsfeed of every instance created from here on asks a proxy that never answers. */
class UnanswerableNews
{
public:
    UnanswerableNews()
    {
        // The test run's settings switch the newsfeed off; without them it is on.
        settingsText = settingsFile.loadFileAsString();
        settingsFile.deleteFile();
        for (const auto* name : { "https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY" })
            setenv (name, server.baseAddress().toRawUTF8(), 1);
        unsetenv ("no_proxy");
        unsetenv ("NO_PROXY");
    }

    ~UnanswerableNews()
    {
        for (const auto* name : { "https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY" })
            unsetenv (name);
        if (settingsText.isNotEmpty())
            settingsFile.replaceWithText (settingsText);
    }

    const juce::File settingsFile = juce::File (juce::CharPointer_UTF8 (std::getenv ("XDG_DATA_HOME")))
                                        .getChildFile ("Velmora/Settings/Stompkin.vls");
    juce::String settingsText;

    testing_support::LoopbackHttpServer server { [] { testing_support::LoopbackHttpServer::Reply r; r.neverAnswer = true; return r; }() };
};

juce::AudioBuffer<float> renderAlone (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input)
{
    auto output = input;
    hosted::processInBlocks (plugin, output, 256);
    return output;
}
} // namespace

TEST (HostTorture, PlayingSessionsWithAutomationStateCallsResetsAndChangingShapes)
{
    const auto started = juce::Time::getMillisecondCounter();

    for (const auto format : { Format::vst3, Format::lv2 })
    {
        velmora::PluginLoader loader;
        auto plugin = hosted::load (loader, format);
        ASSERT_NE (plugin, nullptr);
        juce::Random random (format == Format::vst3 ? 11 : 12);

        for (int session = 0; session < 10; ++session)
        {
            // The LV2 bundle's ports are stereo only.
            const int channels = format == Format::vst3 && session % 3 == 1 ? 1 : 2;
            ASSERT_TRUE (useLayout (*plugin, channels)) << hosted::nameOf (format) << " " << channels;
            const int preparedBlocks[] = { 1027, 1500, 2048 };
            Session { *plugin, format, sampleRates[random.nextInt (5)], channels,
                      preparedBlocks[random.nextInt (3)], random.nextInt64() }
                .run();
            if (HasFailure())
                return;
        }
    }

    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 30000u);
}

TEST (HostTorture, InstancesCreatedAndDestroyedWithTheirNewsRequestPendingGoAwayPromptly)
{
    UnanswerableNews news;
    ASSERT_TRUE (news.server.isListening());

    velmora::PluginLoader loader;
    juce::uint32 slowest = 0;
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        const auto format = cycle % 2 == 0 ? Format::vst3 : Format::lv2;
        auto plugin = hosted::load (loader, format);
        ASSERT_NE (plugin, nullptr);
        if (cycle % 3 == 0)
            news.server.waitForRequests (1, 200); // give this one time to have its request out
        if (cycle % 5 == 0)
            plugin->prepareToPlay (48000.0, 256);

        const auto before = juce::Time::getMillisecondCounter();
        plugin.reset();
        slowest = std::max (slowest, juce::Time::getMillisecondCounter() - before);
    }

    EXPECT_GE (news.server.connectionCount(), 1) << "no request was ever pending";
    EXPECT_LT (slowest, 1000u) << "the slowest destruction, in ms";
}

TEST (HostTorture, TwoInstancesPlayingOnTwoThreadsAtOnceSoundAsEachAlone)
{
    for (const auto format : { Format::vst3, Format::lv2 })
    {
        SCOPED_TRACE (hosted::nameOf (format));
        velmora::PluginLoader loader;
        std::unique_ptr<juce::AudioPluginInstance> plugins[3];
        for (auto& p : plugins)
        {
            p = hosted::load (loader, format);
            ASSERT_NE (p, nullptr);
            p->prepareToPlay (48000.0, 256);
        }
        // The second instance plays another sound, so any shared state would show.
        for (auto* name : { "Sustain", "HQ" })
        {
            hosted::findParameter (*plugins[1], name)->setValueNotifyingHost (1.0f);
            hosted::findParameter (*plugins[2], name)->setValueNotifyingHost (1.0f);
        }
        hosted::turnMessageLoop (20);

        juce::Random random (7);
        juce::AudioBuffer<float> input (2, 48000);
        fillNoise (input, random);
        input.applyGain (0.5f);

        juce::AudioBuffer<float> together[2];
        std::thread second ([&] { together[1] = renderAlone (*plugins[1], input); });
        together[0] = renderAlone (*plugins[0], input);
        second.join();

        // Fresh instances, one after the other, give the reference.
        auto first = hosted::load (loader, format);
        ASSERT_NE (first, nullptr);
        first->prepareToPlay (48000.0, 256);
        const auto alone0 = renderAlone (*first, input);
        const auto alone1 = renderAlone (*plugins[2], input);

        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < input.getNumSamples(); ++n)
            {
                ASSERT_EQ (together[0].getSample (c, n), alone0.getSample (c, n)) << "first, channel " << c << " sample " << n;
                ASSERT_EQ (together[1].getSample (c, n), alone1.getSample (c, n)) << "second, channel " << c << " sample " << n;
            }
        float difference = 0.0f;
        for (int n = 0; n < input.getNumSamples(); ++n)
            difference = std::max (difference, std::abs (alone0.getSample (0, n) - alone1.getSample (0, n)));
        EXPECT_GT (difference, 0.01f) << "the two instances must play different sounds for the comparison to mean anything";
    }
}
