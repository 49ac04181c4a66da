#pragma once

#include "dsp/BlockDriver.h"
#include "newsfeed/QX_NewsfeedProcessor.h"
#include "settings/QX_PluginSettings.h"
#include "shell/ChangeFlag.h"
#include "shell/ParameterTable.h"
#include "shell/LatencyAnnouncer.h"
#include "shell/PresetSession.h"
#include "shell/QX_NewFloatParameter.h"
#include "shell/StateDocument.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

/** The object the host drives: identity answers, the parameters of the
    parameter table, the state document, and the hand-over to the DSP. It
    owns the settings, the preset session and the newsfeed; the editor and
    the preset library reach them through the accessors below. */
class StompkinAudioProcessor : public juce::AudioProcessor,
                               public velmora::QX_NewFloatParameter::Owner
{
public:
    using Source = velmora::StateDocument::Source;

    StompkinAudioProcessor();
    ~StompkinAudioProcessor() override;

    //== host boundary =========================================================
    const juce::String getName() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    double getTailLengthSeconds() const override;
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    bool hasEditor() const override;
    juce::AudioProcessorEditor* createEditor() override;

    //== lifecycle and audio ===================================================
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    /** The host's bypass: the same processing, gliding to the input delayed by the reported latency. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;

    /** Whether the host's bypass was on in the last block (the editor's lamp shows it). */
    bool isHostBypassed() const noexcept { return hostBypassed.load (std::memory_order_relaxed); }

    //== state =================================================================
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    /** The host's state, as setStateInformation takes it; false when it is
        not this plug-in's state or does not parse, and nothing changed. */
    bool restoreHostState (const void* data, size_t sizeInBytes);
    void writeStateDocument (juce::XmlElement& element, Source source) const;
    /** Applies a host state or a preset document; returns whether its tag was the state element's. */
    bool applyStateDocument (const juce::XmlElement& element, Source source);

    /** Applies a preset file when it is an XML document whose root is the
        state element (tag in any letter case), and remembers the file as the
        loaded preset, unmodified; otherwise changes nothing. Returns whether
        the file was applied. */
    bool loadPresetFile (const juce::File& file);

    /** Loads "00 - INIT.vlp" from a direct sub-folder of the presets folder
        when there is one; otherwise leaves everything as it is. */
    void findInitPreset();

    /** The settings' presets folder, or File() when it is no absolute path. */
    juce::File presetsFolder() const;

    //== the rooms others reach ================================================
    velmora::QX_NewFloatParameter& parameter (int index) const;
    velmora::QX_PluginSettings& settings() const noexcept { return *pluginSettings; }
    velmora::PresetSession& session() noexcept { return presetSession; }
    const velmora::PresetSession& session() const noexcept { return presetSession; }
    velmora::QX_NewsfeedProcessor& newsfeed() noexcept { return newsfeedProcessor; }
    /** The audio path itself, for measurements (benchmarks switch its sleep off). */
    velmora::BlockDriver& audioPath() noexcept { return dsp; }

    /** The latency the processing has now, from any thread without a lock;
        the host hears of a change from the message thread. */
    int currentLatency() const noexcept { return latencyAnnouncer.latest(); }

    static constexpr const char* stateTag = velmora::StateDocument::tag;

private:
    //== parameter owner =======================================================
    void setPowerFadeTarget (float target) override;
    void markParametersChanged() override;

    void createParameters();
    void askHostToReadValues();
    void updateDsp() noexcept;
    void process (juce::AudioBuffer<float>& buffer, bool bypassed);
    void rebuildDsp();

    // Destroyed after everything below, so every other member may use it.
    std::unique_ptr<velmora::QX_PluginSettings> pluginSettings;
    velmora::PresetSession presetSession;
    velmora::StateDocument::Parameters parameterList {};

    velmora::BlockDriver dsp;
    double lastSampleRate = 44100.0;
    bool firstPrepare = true;
    // Raised after any parameter value is stored, taken by the audio thread
    // before it reads the values (see ChangeFlag and QX_NewFloatParameter::setValue).
    velmora::ChangeFlag parametersChanged;
    std::atomic<float> powerFadeTarget { 0.0f };
    std::atomic<bool> hostBypassed { false };
    velmora::LatencyAnnouncer latencyAnnouncer { *this };

    // Declared last so it is destroyed first: its thread is stopped (and a
    // request in flight aborted) before anything it could reach goes away.
    velmora::QX_NewsfeedProcessor newsfeedProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StompkinAudioProcessor)
};
