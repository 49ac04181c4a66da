#pragma once

#include "dsp/BlockDriver.h"
#include "newsfeed/QX_NewsfeedProcessor.h"
#include "settings/QX_PluginSettings.h"
#include "shell/ParameterTable.h"
#include "shell/QX_NewFloatParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

/** The object the host drives: identity answers, the nine parameters, the
    state document, and the hand-over to the DSP. */
class StompkinAudioProcessor : public juce::AudioProcessor,
                               public velmora::QX_NewFloatParameter::Owner
{
public:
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
    void writeStateDocument (juce::XmlElement& element) const;
    void applyStateDocument (const juce::XmlElement& element);

    /** Applies a preset file when it is an XML document whose root is the
        state element (tag in any letter case), and remembers the file as the
        loaded preset; otherwise changes nothing. Returns whether the file
        was applied. */
    bool loadPresetFile (const juce::File& file);

    /** The settings' presets folder, or File() when it is no absolute path. */
    juce::File presetsFolderFile() const;

    /** Loads "00 - INIT.vlp" from a direct sub-folder of the presets folder
        when there is one; otherwise leaves everything as it is. */
    void findInitPreset();

    //== parameter owner =======================================================
    void setPowerFadeTarget (float target) override;
    void markParametersChanged() override;

    velmora::QX_NewFloatParameter& parameter (int index) const;

    static constexpr const char* stateTag = "Stompkin_Preset";
    /** Host state only: present when the sound differs from the named preset. */
    static constexpr const char* presetModifiedAttribute = "presetModified";
    /** Host state only: the loaded preset's file below the presets folder.
        Older states name the preset by "presetName" alone. */
    static constexpr const char* presetPathAttribute = "presetPath";
    static constexpr int maxLockedParameters = 100;

    // Destroyed after everything below, so every other member may use it.
    std::unique_ptr<velmora::QX_PluginSettings> settings;
    float currentPresetIndex = 0.0f;
    bool firstPrepare = true;
    // Whether the last state document arrived before the first preparation;
    // recorded for callers, the preparation itself no longer depends on it.
    bool restoredBeforeFirstPrepare = false;
    juce::String currentPresetName;
    // The loaded preset's file below the presets folder ("Factory/01 - Clean
    // Boost.vlp"), which tells two presets of one name apart; empty when the
    // sound came from no file there.
    juce::String currentPresetPath;
    int lastEditorWidth = 933;
    int lastEditorHeight = 720;

    velmora::QX_NewFloatParameter* hq = nullptr;
    velmora::QX_NewFloatParameter* power = nullptr;
    velmora::QX_NewFloatParameter* level = nullptr;
    velmora::QX_NewFloatParameter* tonelo = nullptr;
    velmora::QX_NewFloatParameter* dist = nullptr;
    velmora::QX_NewFloatParameter* igain = nullptr;
    velmora::QX_NewFloatParameter* ogain = nullptr;
    velmora::QX_NewFloatParameter* mix = nullptr;
    velmora::QX_NewFloatParameter* comp = nullptr;

    std::array<bool, maxLockedParameters> lockedParameters {};

    velmora::BlockDriver dsp;
    double lastSampleRate = 44100.0;
    bool writingPreset = false;
    std::atomic<bool> parametersChanged { true };
    std::atomic<float> powerFadeTarget { 0.0f };
    std::atomic<bool> hostBypassed { false };
    juce::uint32 lastSetStateTime = 0;
    juce::uint32 constructionTime = 0;

private:
    void createParameters();
    void askHostToReadValues();
    bool isWithinHostStateWindow() const;
    void updateDsp() noexcept;
    void process (juce::AudioBuffer<float>& buffer, bool bypassed);
    void rebuildDsp();

    std::array<velmora::QX_NewFloatParameter*, velmora::ParameterTable::count> parameterList {};

public:
    // Declared last so it is destroyed first: its thread is stopped (and a
    // request in flight aborted) before anything it could reach goes away.
    velmora::QX_NewsfeedProcessor newsfeedProcessor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StompkinAudioProcessor)
};
