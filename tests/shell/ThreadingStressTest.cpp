// One instance driven the way a busy session drives it, everything at once for
// a few seconds: the audio thread processing, a host thread automating every
// parameter, the message thread saving and restoring the state, loading
// presets and ticking the editor, and the newsfeed thread delivering its
// answer into the store while the editor's tick takes the news over. Run in
// the ThreadSanitizer build, any unguarded hand-over between these threads
// fails the test; in the other builds it guards against crashes and garbage.
#include "editor/EditorFixture.h"
#include "newsfeed/LoopbackHttpServer.h"
#include "newsfeed/NewsfeedTestSupport.h"
#include "presets/PresetLibrary.h"
#include "shell/ParameterTable.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace testing_support;
using velmora::ParameterTable;

namespace
{
constexpr int runMs = 3000;
constexpr int blockSize = 256;
constexpr double sampleRate = 48000.0;

juce::String newsAnswer()
{
    juce::StringArray elements;
    for (int id = 1; id <= 6; ++id)
        elements.add ("{\"id\": " + juce::String (id) + ", \"title\": \"Item " + juce::String (id)
                      + "\", \"url\": \"https://velmora.example/" + juce::String (id) + "\", \"tags\": \"news\"}");
    return "[" + elements.joinIntoString (",") + "]";
}

/** Three presets with different sounds, HQ on in one of them. */
std::vector<juce::File> writePresets (StompkinAudioProcessor& processor, const juce::File& folder)
{
    std::vector<juce::File> files;
    for (int n = 0; n < 3; ++n)
    {
        for (int i = 0; i < ParameterTable::count; ++i)
            processor.parameter (i).setValueNotifyingHost ((float) ((i + n) % 4) / 3.0f);
        processor.parameter (velmora::ParameterTable::hq).setValueNotifyingHost (n == 1 ? 1.0f : 0.0f);
        processor.session().setPresetName ("Stress " + juce::String (n));

        files.push_back (folder.getChildFile ("Stress " + juce::String (n) + ".vlp"));
        EXPECT_TRUE (velmora::PresetLibrary::writePresetFile (processor, files.back()));
    }
    return files;
}

/** The host's audio callback: blocks of a sine until told to stop. */
struct AudioThread
{
    explicit AudioThread (StompkinAudioProcessor& p) : processor (p) {}

    void operator()()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int n = 0; ! stop.load(); ++n)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, 0.5f * (float) std::sin (0.03 * (n * blockSize + i)));

            processor.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (c, i)))
                        nonFinite.fetch_add (1);
            blocks.fetch_add (1);
        }
    }

    StompkinAudioProcessor& processor;
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int> nonFinite { 0 };
};

/** A host automating every parameter, HQ and Power included, in gestures. */
struct AutomationThread
{
    explicit AutomationThread (StompkinAudioProcessor& p) : processor (p) {}

    void operator()()
    {
        for (int pass = 0; ! stop.load(); ++pass)
        {
            for (int i = 0; i < ParameterTable::count; ++i)
            {
                auto& parameter = processor.parameter (i);
                parameter.beginChangeGesture();
                parameter.setValueNotifyingHost ((float) ((pass * 7 + i * 3) % 11) / 10.0f);
                parameter.endChangeGesture();
            }
            passes.fetch_add (1);
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    }

    StompkinAudioProcessor& processor;
    std::atomic<bool> stop { false };
    std::atomic<int> passes { 0 };
};
/** A host restoring its states on a thread of its own, as some hosts do
    when they load a project: the preset session (name, file, mark) changes
    there while the editor reads it on the message thread. */
struct StateRestoreThread
{
    StateRestoreThread (StompkinAudioProcessor& p, std::vector<juce::MemoryBlock> statesToRestore)
        : processor (p), states (std::move (statesToRestore)) {}

    void operator()()
    {
        for (size_t n = 0; ! stop.load(); ++n)
        {
            const auto& state = states[n % states.size()];
            processor.setStateInformation (state.getData(), (int) state.getSize());
            restores.fetch_add (1);
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        }
    }

    StompkinAudioProcessor& processor;
    const std::vector<juce::MemoryBlock> states;
    std::atomic<bool> stop { false };
    std::atomic<int> restores { 0 };
};
} // namespace

TEST (ThreadingStress, AHostThreadRestoresStatesWhileTheEditorClicksThroughPresets)
{
    ScopedDataHome home;
    StompkinAudioProcessor processor;
    const auto presets = writePresets (processor, home.root);
    processor.prepareToPlay (sampleRate, blockSize);

    std::vector<juce::MemoryBlock> states;
    for (const auto& preset : presets)
    {
        EXPECT_TRUE (processor.loadPresetFile (preset));
        processor.session().setPresetModified (states.size() % 2 == 1);
        states.emplace_back();
        processor.getStateInformation (states.back());
    }

    auto editor = std::make_unique<StompkinAudioProcessorEditor> (processor, std::make_unique<FakeEditorServices>());
    auto& bar = editor->window->presetBar;

    AudioThread audio (processor);
    StateRestoreThread host (processor, states);
    std::thread audioThread (std::ref (audio));
    std::thread hostThread (std::ref (host));

    int clicks = 0, shownNames = 0;
    const auto start = juce::Time::getMillisecondCounter();
    while (millisecondsSince (start) < (juce::uint32) runMs)
    {
        bar.nextButton->triggerClick();
        ++clicks;
        editor->window->periodicUpdate();
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}
        shownNames += bar.presetMenu.getText().isNotEmpty() ? 1 : 0; // the editor reads what the host writes
        juce::Thread::sleep (2);
    }

    host.stop = true;
    audio.stop = true;
    hostThread.join();
    audioThread.join();

    EXPECT_GT (host.restores.load(), 20);
    EXPECT_GT (clicks, 20);
    EXPECT_GT (shownNames, 20);
    EXPECT_EQ (audio.nonFinite.load(), 0);

    // With the host gone, its last state decides the name, exactly.
    processor.setStateInformation (states[1].getData(), (int) states[1].getSize());
    EXPECT_EQ (processor.session().currentPresetName(), "Stress 1");
    EXPECT_TRUE (processor.session().presetModified());
}

TEST (ThreadingStress, AudioAutomationStatePresetsAndNewsAtOnce)
{
    // The answer comes late, so the store takes it over while everything else runs.
    LoopbackHttpServer server { { 200, newsAnswer(), true, false, 400 } };
    ScopedNewsfeedAllowed allowed { server.baseAddress() };
    ScopedDataHome home;
    StompkinAudioProcessor processor;

    const auto presets = writePresets (processor, home.root);
    processor.prepareToPlay (sampleRate, blockSize);

    FakeEditorServices* services = nullptr;
    auto fake = std::make_unique<FakeEditorServices>();
    services = fake.get();
    auto editor = std::make_unique<StompkinAudioProcessorEditor> (processor, std::move (fake));
    auto& news = *editor->window->newsComponent;

    AudioThread audio (processor);
    AutomationThread automation (processor);
    std::thread audioThread (std::ref (audio));
    std::thread hostThread (std::ref (automation));

    int stateRoundTrips = 0;
    int presetLoads = 0;
    int ticks = 0;
    bool newsArrivedWhileRunning = false;
    const auto start = juce::Time::getMillisecondCounter();

    while (millisecondsSince (start) < (juce::uint32) runMs)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        processor.setStateInformation (state.getData(), (int) state.getSize());
        ++stateRoundTrips;

        EXPECT_TRUE (processor.loadPresetFile (presets[(size_t) (presetLoads % (int) presets.size())]));
        ++presetLoads;

        // The editor's 50 ms tick, and the store's timer when it is due.
        editor->window->periodicUpdate();
        ++ticks;
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}

        newsArrivedWhileRunning = newsArrivedWhileRunning || news.items.size() > 0;
        juce::Thread::sleep (2);
    }

    automation.stop = true;
    audio.stop = true;
    hostThread.join();
    audioThread.join();

    EXPECT_GT (audio.blocks.load(), 20);
    EXPECT_EQ (audio.nonFinite.load(), 0);
    EXPECT_GT (automation.passes.load(), 20);
    EXPECT_GT (stateRoundTrips, 20);
    EXPECT_GT (presetLoads, 20);
    EXPECT_GT (ticks, 20);

    EXPECT_EQ (server.connectionCount(), 1);
    EXPECT_TRUE (processor.newsfeed().isStoreReady());
    EXPECT_TRUE (newsArrivedWhileRunning);
    EXPECT_EQ (news.items.size(), 6);
    EXPECT_EQ (news.badge.getNumber(), 6);
    EXPECT_TRUE (services->opened.isEmpty());

    // With the threads gone the last preset decides the sound, exactly.
    ASSERT_TRUE (processor.loadPresetFile (presets[0]));
    for (int i = 0; i < ParameterTable::count; ++i)
    {
        if (&processor.parameter (i) != &processor.parameter (velmora::ParameterTable::hq))
        {
            EXPECT_EQ (processor.parameter (i).getValue(), (float) (i % 4) / 3.0f) << ParameterTable::specs()[(size_t) i].id;
        }
    }
    EXPECT_EQ (processor.session().currentPresetName(), "Stress 0");
}
