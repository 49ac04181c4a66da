#pragma once

#include "lv2/Lv2ControlInputs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <array>
#include <memory>

class StompkinAudioProcessor;

namespace velmora
{

/** One instance of the LV2 plug-in: the processor the other formats run,
    fed from the LV2 ports. Parameter ports are applied when their value
    changes (Lv2ControlInputs), the enable port switches the processor's
    own bypassed processing, and the latency port reports the processor's
    latency after every run. The plug-in state is the processor's state
    document, kept by the host through the state extension. */
class Lv2Instance
{
public:
    /** Works with any features a host offers, none included. */
    Lv2Instance (double sampleRate, const LV2_Feature* const* features);
    ~Lv2Instance();

    void connect (uint32_t port, void* data) noexcept;
    void run (uint32_t numSamples) noexcept;

    LV2_State_Status save (LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restore (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    juce::AudioProcessor& getProcessor() noexcept { return *processor; }

private:
    void process (uint32_t offset, int numSamples, bool enabled) noexcept;
    LV2_URID map (const char* uri) const;

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    struct MessageLoop;
    std::unique_ptr<MessageLoop> messageLoop;
    std::unique_ptr<juce::AudioProcessor> processor;
    StompkinAudioProcessor* stompkin = nullptr; // the same processor, for its state and latency

    const LV2_URID_Map* uridMap = nullptr;
    int blockLength = 0;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;

    Lv2ControlInputs controls;
    std::array<const float*, 2> inputs {};
    std::array<float*, 2> outputs {};
    const float* enabledPort = nullptr;
    float* latencyPort = nullptr;
};

} // namespace velmora
