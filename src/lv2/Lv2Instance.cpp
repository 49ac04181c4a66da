// JUCE's message thread for plug-ins needs the X11 declarations of its GUI module.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "lv2/Lv2Instance.h"

#include "io/SizedBase64Text.h"
#include "shell/StompkinAudioProcessor.h"

#include "lv2/Lv2BlockLength.h"
#include "lv2/Lv2Features.h"
#include "lv2/Lv2Turtle.h"

#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

#include <lv2/atom/atom.h>
#include <lv2/options/options.h>

#include <algorithm>
#include <cstring>

namespace velmora
{

/** The thread that runs JUCE's messages (the processor's timers, the
    newsfeed's hand-over) while no editor is open; an open editor runs them
    from the host's idle calls instead. */
struct Lv2Instance::MessageLoop
{
   #if JUCE_LINUX || JUCE_BSD
    juce::SharedResourcePointer<juce::MessageThread> thread;
   #endif
};

Lv2Instance::Lv2Instance (double sampleRate, const LV2_Feature* const* features)
    : messageLoop (std::make_unique<MessageLoop>()),
      processor (juce::createPluginFilterOfType (juce::AudioProcessor::wrapperType_LV2)),
      uridMap (Lv2Features::find<const LV2_URID_Map*> (features, LV2_URID__map)),
      blockLength (Lv2BlockLength::toPrepare (Lv2Features::find<const LV2_Options_Option*> (features, LV2_OPTIONS__options), uridMap))
{
    stompkin = dynamic_cast<StompkinAudioProcessor*> (processor.get());
    processor->enableAllBuses();
    processor->setRateAndBufferSizeDetails (sampleRate, blockLength);
    processor->prepareToPlay (sampleRate, blockLength);

    const auto channels = juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels());
    buffer.setSize (juce::jmax (channels, (int) inputs.size()), blockLength);
    buffer.clear();
}

Lv2Instance::~Lv2Instance()
{
    processor->releaseResources();
}

void Lv2Instance::connect (uint32_t port, void* data) noexcept
{
    if (const auto parameter = Lv2PortLayout::parameterAt (port); parameter >= 0)
        controls.connect (parameter, static_cast<const float*> (data));
    else if (port == Lv2PortLayout::enabled)
        enabledPort = static_cast<const float*> (data);
    else if (port == Lv2PortLayout::latency)
        latencyPort = static_cast<float*> (data);
    else if (port >= Lv2PortLayout::firstAudioInput && port < Lv2PortLayout::firstAudioOutput)
        inputs[port - Lv2PortLayout::firstAudioInput] = static_cast<const float*> (data);
    else if (port >= Lv2PortLayout::firstAudioOutput && port < Lv2PortLayout::firstParameter)
        outputs[port - Lv2PortLayout::firstAudioOutput] = static_cast<float*> (data);
}

void Lv2Instance::run (uint32_t numSamples) noexcept
{
    // A value the host set on a port is host automation: set without
    // notification, so the editor's port writer does not send it back.
    auto& parameters = processor->getParameters();
    controls.applyChanges ([&parameters] (int index, float normalised) { parameters[index]->setValue (normalised); });

    // LV2's enable switch is on above 0, as its toggled ports are.
    const auto enabled = enabledPort == nullptr || *enabledPort > 0.0f;

    // A host may run longer blocks than it announced, or announce none.
    for (uint32_t done = 0; done < numSamples;)
    {
        const auto length = (int) std::min<uint32_t> (numSamples - done, (uint32_t) blockLength);
        process (done, length, enabled);
        done += (uint32_t) length;
    }

    if (latencyPort != nullptr)
        *latencyPort = (float) (stompkin != nullptr ? stompkin->currentLatency() : processor->getLatencySamples());
}

void Lv2Instance::process (uint32_t offset, int numSamples, bool enabled) noexcept
{
    // Inputs and outputs may share memory, so the block is processed in the instance's own buffer.
    buffer.setSize (buffer.getNumChannels(), numSamples, false, false, true);
    for (size_t channel = 0; channel < inputs.size(); ++channel)
    {
        if (inputs[channel] != nullptr)
            buffer.copyFrom ((int) channel, 0, inputs[channel] + offset, numSamples);
        else
            buffer.clear ((int) channel, 0, numSamples);
    }

    {
        const juce::ScopedLock lock (processor->getCallbackLock());
        if (enabled)
            processor->processBlock (buffer, midi);
        else
            processor->processBlockBypassed (buffer, midi);
    }

    for (size_t channel = 0; channel < outputs.size(); ++channel)
        if (outputs[channel] != nullptr)
            std::copy_n (buffer.getReadPointer ((int) channel), numSamples, outputs[channel] + offset);
}

LV2_URID Lv2Instance::map (const char* uri) const
{
    return uridMap->map (uridMap->handle, uri);
}

LV2_State_Status Lv2Instance::save (LV2_State_Store_Function store, LV2_State_Handle handle)
{
    if (uridMap == nullptr)
        return LV2_STATE_ERR_NO_FEATURE;

    // The processor's host state, base-64 text under the property the bundle has always used.
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    const auto text = block.toBase64Encoding();
    return store (handle, map (Lv2Turtle::stateProperty().c_str()), text.toRawUTF8(), text.getNumBytesAsUTF8() + 1,
                  map (LV2_ATOM__String), LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status Lv2Instance::restore (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    if (uridMap == nullptr)
        return LV2_STATE_ERR_NO_FEATURE;

    size_t size = 0;
    uint32_t type = 0, flags = 0;
    const auto* data = retrieve (handle, map (Lv2Turtle::stateProperty().c_str()), &size, &type, &flags);
    if (data == nullptr)
        return LV2_STATE_ERR_NO_PROPERTY;
    if (type != map (LV2_ATOM__String))
        return LV2_STATE_ERR_BAD_TYPE;

    // A damaged session leaves the instance as it was and tells the host so.
    juce::MemoryBlock block;
    if (stompkin == nullptr || ! SizedBase64Text::decode (data, size, block)
        || ! stompkin->restoreHostState (block.getData(), block.getSize()))
        return LV2_STATE_ERR_UNKNOWN;

    // The host's ports still hold the values from before this state: they
    // stand for nothing now and must not overwrite it at the next run.
    controls.markCurrentAsSeen();
    return LV2_STATE_SUCCESS;
}

} // namespace velmora
