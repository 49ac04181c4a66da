#include "render/OfflineRender.h"

#include "shell/StateDocument.h"

#include "shell/ParameterTable.h"
#include "shell/QX_NewFloatParameter.h"
#include "io/XmlTextReader.h"

namespace velmora
{

namespace
{
constexpr int tailPadding = 8192; // more than any latency the plug-in reports

void settleHostMessages()
{
    // Parameter reports and latency changes reach a host through its message loop.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

const ParameterSpec* specFor (const juce::String& id)
{
    for (const auto& spec : ParameterTable::specs())
        if (id == spec.id)
            return &spec;
    return nullptr;
}

juce::String displayNameFor (const juce::String& id)
{
    const auto* spec = specFor (id);
    return spec != nullptr ? juce::String (spec->label) : juce::String();
}

/** Text with units read by the plug-in's own rules; not every plug-in format
    passes text conversion through to the plug-in. */
float valueForText (const juce::String& id, const juce::String& text)
{
    QX_NewFloatParameter converter (nullptr, *specFor (id));
    return converter.getValueForText (text);
}
} // namespace

OfflineRender::OfflineRender (const RenderOptions& renderOptions) : options (renderOptions) {}

juce::AudioProcessorParameter* OfflineRender::parameterForId (const juce::String& id) const
{
    const auto name = displayNameFor (id);
    if (name.isEmpty())
        return nullptr;

    for (auto* p : plugin->getParameters())
        if (p->getName (100) == name)
            return p;
    return nullptr;
}

bool OfflineRender::load (double sampleRate, int numChannels, juce::String& error)
{
    const auto location = options.pluginLocation.isNotEmpty() ? options.pluginLocation : options.defaultPluginLocation();
    plugin = loader.load (options.useLv2 ? PluginLoader::Format::lv2 : PluginLoader::Format::vst3,
                          location, sampleRate, options.blockSize, error);
    if (plugin == nullptr)
    {
        error = "cannot load the plug-in: " + error;
        return false;
    }

    auto useLayout = [this] (const juce::AudioChannelSet& set)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        return plugin->setBusesLayout (layout);
    };

    // LV2 ports are fixed at stereo; a mono file then runs through both channels alike.
    runChannels = numChannels;
    if (! useLayout (numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo()))
    {
        if (numChannels != 1 || ! useLayout (juce::AudioChannelSet::stereo()))
        {
            error = "the plug-in refuses a " + juce::String (numChannels == 1 ? "mono" : "stereo") + " layout";
            return false;
        }
        runChannels = 2;
    }

    plugin->setNonRealtime (true);
    plugin->prepareToPlay (sampleRate, options.blockSize);

    // Values set now, between the preparation and the first block, are the ones it plays with.
    return applyPreset (error) && applySettings (error);
}

bool OfflineRender::applyPreset (juce::String& error)
{
    if (! options.preset)
        return true;

    const auto xml = XmlTextReader::parseFile (*options.preset);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("Stompkin_Preset"))
    {
        error = "not a Stompkin preset: " + options.preset->getFullPathName();
        return false;
    }

    // The same reading rules as the plug-in's own preset loading: a missing
    // parameter falls back to its default, HQ is never taken from a preset.
    for (const auto& spec : ParameterTable::specs())
    {
        if (spec.kind == ParameterKind::modeSwitch)
            continue;
        auto* p = parameterForId (spec.id);
        if (p == nullptr)
            continue;
        p->setValueNotifyingHost (StateDocument::readValue (*xml, spec.stateKey, p->getValue(), p->getDefaultValue()));
    }
    return true;
}

bool OfflineRender::applySettings (juce::String& error)
{
    auto settings = options.settings;
    auto order = options.settingOrder;
    if (options.hq)
    {
        settings.set ("HQ", "1");
        order.addIfNotAlreadyThere ("HQ");
    }

    for (const auto& id : order)
    {
        auto* p = parameterForId (id);
        if (p == nullptr)
        {
            error = "unknown parameter ID \"" + id + "\" (use POWER, DIST, TONELO, LEVEL, IGAIN, OGAIN, MIX, COMP or HQ)";
            return false;
        }

        const auto text = settings[id];
        float value = 0.0f;
        if (text.containsOnly ("0123456789.+-eE") && text.containsAnyOf ("0123456789"))
        {
            value = text.getFloatValue();
            if (value < 0.0f || value > 1.0f)
            {
                error = "normalised value " + text + " for " + id + " is outside 0..1 (give units, e.g. \"-6dB\", for real values)";
                return false;
            }
        }
        else
            value = valueForText (id, text);

        p->setValueNotifyingHost (value);
    }
    return true;
}

void OfflineRender::processBlock (juce::AudioBuffer<float>& block)
{
    juce::MidiBuffer midi;
    plugin->processBlock (block, midi);
}

juce::AudioBuffer<float> OfflineRender::render (const juce::AudioBuffer<float>& input, const std::function<void (double)>& progress)
{
    const int channels = input.getNumChannels();
    const int total = input.getNumSamples() + tailPadding;
    juce::AudioBuffer<float> processed (runChannels, total);
    processed.clear();
    for (int c = 0; c < runChannels; ++c)
        processed.copyFrom (c, 0, input, std::min (c, channels - 1), 0, input.getNumSamples());

    for (int start = 0; start < total; start += options.blockSize)
    {
        const int length = std::min (options.blockSize, total - start);
        juce::AudioBuffer<float> block (processed.getArrayOfWritePointers(), runChannels, start, length);
        processBlock (block);

        if (start == 0)
            settleHostMessages(); // an HQ switch reports its latency in the first block

        if (progress)
            progress ((double) (start + length) / total);
    }

    latency = juce::jlimit (0, tailPadding, plugin->getLatencySamples());

    juce::AudioBuffer<float> aligned (channels, input.getNumSamples());
    for (int c = 0; c < channels; ++c)
        aligned.copyFrom (c, 0, processed, c, latency, input.getNumSamples());
    return aligned;
}

} // namespace velmora
