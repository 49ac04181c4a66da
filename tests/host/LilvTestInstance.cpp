#include "LilvTestInstance.h"

#include "shell/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/state/state.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
struct NodeDeleter
{
    void operator() (LilvNode* node) const { lilv_node_free (node); }
};
using Node = std::unique_ptr<LilvNode, NodeDeleter>;

const void* portValueForState (const char* symbol, void* user, uint32_t* size, uint32_t* type)
{
    auto& instance = *static_cast<LilvTestInstance*> (user);
    *size = sizeof (float);
    *type = instance.floatType;
    return &instance.port (symbol);
}

void setPortFromState (const char* symbol, void* user, const void* value, uint32_t size, uint32_t type)
{
    auto& instance = *static_cast<LilvTestInstance*> (user);
    if (size == sizeof (float) && type == instance.floatType)
        std::memcpy (&instance.port (symbol), value, sizeof (float));
}

/** Collects what the plug-in stores through the state interface. */
struct Stored
{
    LilvTestHost* host = nullptr;
    std::map<std::string, std::string> strings;

    static LV2_State_Status store (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t, uint32_t)
    {
        auto& self = *static_cast<Stored*> (handle);
        self.strings[self.host->unmap (key)] = std::string (static_cast<const char*> (value), strnlen (static_cast<const char*> (value), size));
        return LV2_STATE_SUCCESS;
    }
};
} // namespace

const char* LilvBlockLengthOption::describe() const
{
    static std::string text;
    text = std::string (std::strstr (type, "#") + 1) + " of " + std::to_string (bytes) + " bytes";
    return text.c_str();
}

LilvTestInstance::LilvTestInstance (LilvTestHost& hostIn, const LilvPlugin& pluginIn, double rate, int maximumBlockIn,
                                    std::optional<BlockLengthOption> blockLength)
    : floatType (hostIn.map (LV2_ATOM__Float)), host (hostIn), plugin (pluginIn), maximumBlock (maximumBlockIn)
{
    for (auto& channels : { &input, &output })
        for (auto& channel : *channels)
            channel.assign ((size_t) maximumBlock, 0.0f);

    // The block length as this host announces it: a 32- or 64-bit integer of either atom type.
    features = { &host.mapFeatureEntry, &host.unmapFeatureEntry };
    if (blockLength)
    {
        // A 32-bit option is read from the first bytes (little-endian).
        maximumBlockOption = blockLength->announced > 0 ? blockLength->announced : maximumBlock;
        options[0] = { LV2_OPTIONS_INSTANCE, 0, host.map (LV2_BUF_SIZE__maxBlockLength), (uint32_t) blockLength->bytes,
                       host.map (blockLength->type), &maximumBlockOption };
        options[1] = { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr };
        optionsFeature = { LV2_OPTIONS__options, options.data() };
        boundedBlockFeature = { LV2_BUF_SIZE__boundedBlockLength, nullptr };
        features.push_back (&optionsFeature);
        features.push_back (&boundedBlockFeature);
    }
    features.push_back (nullptr);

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
    const Node controlPort (lilv_new_uri (host.world(), LV2_CORE__ControlPort));
    const Node inputPort (lilv_new_uri (host.world(), LV2_CORE__InputPort));
    const auto numPorts = lilv_plugin_get_num_ports (&plugin);
    std::vector<float> defaults (numPorts);
    lilv_plugin_get_port_ranges_float (&plugin, nullptr, nullptr, defaults.data());

    int audioIn = 0, audioOut = 0;
    for (uint32_t index = 0; index < numPorts; ++index)
    {
        const auto* lilvPort = lilv_plugin_get_port_by_index (&plugin, index);
        const std::string symbol = lilv_node_as_string (lilv_port_get_symbol (&plugin, lilvPort));

        if (lilv_port_is_a (&plugin, lilvPort, controlPort.get()))
        {
            auto& value = controls[symbol];
            value = std::isnan (defaults[index]) ? 0.0f : defaults[index];
            lilv_instance_connect_port (instance, index, &value);
        }
        else if (lilv_port_is_a (&plugin, lilvPort, inputPort.get()))
            lilv_instance_connect_port (instance, index, input[(size_t) audioIn++].data());
        else
            lilv_instance_connect_port (instance, index, output[(size_t) audioOut++].data());
    }
}

void LilvTestInstance::activate() { lilv_instance_activate (instance); }
void LilvTestInstance::deactivate() { lilv_instance_deactivate (instance); }

float& LilvTestInstance::port (const std::string& symbol)
{
    const auto it = controls.find (symbol);
    if (it == controls.end())
        throw std::out_of_range ("no control port " + symbol);
    return it->second;
}

void LilvTestInstance::run (int numFrames)
{
    lilv_instance_run (instance, (uint32_t) numFrames);
}

LilvState* LilvTestInstance::saveState()
{
    return lilv_state_new_from_instance (&plugin, instance, host.mapFeature(), nullptr, nullptr, nullptr, nullptr,
                                         portValueForState, this, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
                                         features.data());
}

void LilvTestInstance::restoreState (const LilvState& state)
{
    lilv_state_restore (&state, instance, setPortFromState, this, 0, features.data());
}

std::map<std::string, std::string> LilvTestInstance::pluginDocument()
{
    const auto* interface = static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance, LV2_STATE__interface));
    Stored stored { &host, {} };
    if (interface == nullptr || interface->save (lilv_instance_get_handle (instance), Stored::store, &stored, 0, features.data()) != LV2_STATE_SUCCESS)
        return {};

    juce::MemoryBlock packed;
    packed.fromBase64Encoding (stored.strings[lilv_node_as_uri (lilv_plugin_get_uri (&plugin)) + std::string (":StateString")]);
    std::map<std::string, std::string> document;
    if (const auto element = juce::AudioProcessor::getXmlFromBinary (packed.getData(), (int) packed.getSize()))
        for (int i = 0; i < element->getNumAttributes(); ++i)
            document[element->getAttributeName (i).toStdString()] = element->getAttributeValue (i).toStdString();
    return document;
}

float LilvTestInstance::pluginValue (const std::string& id)
{
    for (const auto& spec : velmora::ParameterTable::specs())
        if (id == spec.id)
        {
            const auto document = pluginDocument();
            const auto it = document.find (juce::String (spec.stateKey).toStdString());
            if (it == document.end())
                throw std::out_of_range ("no " + id + " in the plug-in's document");
            return (float) juce::String (it->second).getDoubleValue();
        }
    throw std::out_of_range ("no parameter " + id);
}

int LilvTestInstance::restorePluginStateText (const std::string& text)
{
    const auto* state = static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance, LV2_STATE__interface));
    struct Retrieval
    {
        const std::string* text;
        LV2_URID type;
    } retrieval { &text, host.map (LV2_ATOM__String) };

    const auto retrieve = [] (LV2_State_Handle handle, uint32_t, size_t* size, uint32_t* type, uint32_t* flags) -> const void*
    {
        const auto* r = static_cast<const Retrieval*> (handle);
        *size = r->text->size() + 1;
        *type = r->type;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return r->text->c_str();
    };
    return (int) state->restore (lilv_instance_get_handle (instance), retrieve, &retrieval, 0, features.data());
}
