#include "LilvTestInstance.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>

#include <cstring>

namespace
{
constexpr size_t atomBufferBytes = 64 * 1024;
} // namespace

LilvTestInstance::LilvTestInstance (LilvTestHost& hostIn, const LilvPlugin& pluginIn, double rate, int maximumBlockIn)
    : host (hostIn), plugin (pluginIn), maximumBlock (maximumBlockIn)
{
    for (auto* channels : { &input, &output })
        for (auto& channel : *channels)
            channel.assign ((size_t) maximumBlock, 0.0f);
    controlBuffer.assign (atomBufferBytes / sizeof (uint64_t), 0);
    notifyBuffer.assign (atomBufferBytes / sizeof (uint64_t), 0);

    maximumBlockOption = maximumBlock;
    sequenceSizeOption = (int32_t) atomBufferBytes;
    const auto intType = host.map (LV2_ATOM__Int);
    options[0] = { LV2_OPTIONS_INSTANCE, 0, host.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType, &maximumBlockOption };
    options[1] = { LV2_OPTIONS_INSTANCE, 0, host.map (LV2_BUF_SIZE__sequenceSize), sizeof (int32_t), intType, &sequenceSizeOption };
    options[2] = { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr };
    optionsFeature = { LV2_OPTIONS__options, options.data() };
    boundedBlockFeature = { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    features = { &host.mapFeatureEntry, &host.unmapFeatureEntry, &optionsFeature, &boundedBlockFeature, nullptr };

    instance = lilv_plugin_instantiate (&plugin, rate, features.data());
    if (instance != nullptr)
        connectPorts();
}

LilvTestInstance::~LilvTestInstance()
{
    if (instance != nullptr)
        lilv_instance_free (instance);
}

void LilvTestInstance::connectPorts()
{
    const auto connect = [this] (const char* symbol, void* data)
    {
        auto* name = lilv_new_string (host.world(), symbol);
        if (const auto* port = lilv_plugin_get_port_by_symbol (&plugin, name))
            lilv_instance_connect_port (instance, lilv_port_get_index (&plugin, port), data);
        lilv_node_free (name);
    };

    connect ("audio_in_1", input[0].data());
    connect ("audio_in_2", input[1].data());
    connect ("audio_out_1", output[0].data());
    connect ("audio_out_2", output[1].data());
    connect ("in", controlBuffer.data());
    connect ("out", notifyBuffer.data());
    connect ("latency", &latencyPort);
    connect ("freeWheeling", &freeWheelingPort);
    connect ("enabled", &enabledPort);
}

void LilvTestInstance::activate() { lilv_instance_activate (instance); }
void LilvTestInstance::deactivate() { lilv_instance_deactivate (instance); }

void LilvTestInstance::requestValues (const std::string& property) { pendingGets.push_back (property); }

void LilvTestInstance::setValue (const std::string& property, float value) { pendingSets.emplace_back (property, value); }

std::map<std::string, float> LilvTestInstance::run (int numFrames)
{
    // The control port: the queued patch:Get and patch:Set messages, all at frame 0.
    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, host.mapFeature());
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (controlBuffer.data()), atomBufferBytes);
    LV2_Atom_Forge_Frame sequence;
    lv2_atom_forge_sequence_head (&forge, &sequence, 0);

    for (const auto& property : pendingGets)
    {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_frame_time (&forge, 0);
        lv2_atom_forge_object (&forge, &object, 0, host.map (LV2_PATCH__Get));
        if (! property.empty())
        {
            lv2_atom_forge_key (&forge, host.map (LV2_PATCH__property));
            lv2_atom_forge_urid (&forge, host.map (property.c_str()));
        }
        lv2_atom_forge_pop (&forge, &object);
    }

    for (const auto& [property, value] : pendingSets)
    {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_frame_time (&forge, 0);
        lv2_atom_forge_object (&forge, &object, 0, host.map (LV2_PATCH__Set));
        lv2_atom_forge_key (&forge, host.map (LV2_PATCH__property));
        lv2_atom_forge_urid (&forge, host.map (property.c_str()));
        lv2_atom_forge_key (&forge, host.map (LV2_PATCH__value));
        lv2_atom_forge_float (&forge, value);
        lv2_atom_forge_pop (&forge, &object);
    }
    lv2_atom_forge_pop (&forge, &sequence);
    pendingGets.clear();
    pendingSets.clear();

    // The notify port: an empty chunk of the whole buffer for the plug-in to fill.
    auto* notify = reinterpret_cast<LV2_Atom_Sequence*> (notifyBuffer.data());
    notify->atom.size = (uint32_t) (atomBufferBytes - sizeof (LV2_Atom));
    notify->atom.type = host.map (LV2_ATOM__Chunk);

    lilv_instance_run (instance, (uint32_t) numFrames);

    std::map<std::string, float> published;
    if (notify->atom.type != host.map (LV2_ATOM__Sequence))
        return published;

    LV2_ATOM_SEQUENCE_FOREACH (notify, event)
    {
        if (event->body.type != host.map (LV2_ATOM__Object))
            continue;
        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
        if (object->body.otype != host.map (LV2_PATCH__Set))
            continue;

        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        lv2_atom_object_get (object, host.map (LV2_PATCH__property), &property, host.map (LV2_PATCH__value), &value, 0);
        if (property != nullptr && property->type == host.map (LV2_ATOM__URID)
            && value != nullptr && value->type == host.map (LV2_ATOM__Float))
            published[host.unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body)]
                = reinterpret_cast<const LV2_Atom_Float*> (value)->body;
    }
    return published;
}

LilvState* LilvTestInstance::saveState()
{
    return lilv_state_new_from_instance (&plugin, instance, host.mapFeature(), nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features.data());
}

void LilvTestInstance::restoreState (const LilvState& state)
{
    lilv_state_restore (&state, instance, nullptr, nullptr, 0, features.data());
}
