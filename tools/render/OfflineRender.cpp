#include "render/OfflineRender.h"

#include "render/NumberText.h"
#include "render/ParameterValueText.h"
#include "shell/StateDocument.h"

#include "shell/ParameterTable.h"
#include "io/XmlTextReader.h"

namespace velmora
{

namespace
{
constexpr int maximumLatency = 8192; // more than any latency the plug-in reports

void settleHostMessages()
{
    // Parameter reports and latency changes reach a host through its message loop.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

juce::String displayNameFor (const juce::String& id)
{
    const auto* spec = ParameterValueText::specFor (id);
    return spec != nullptr ? juce::String (spec->label) : juce::String();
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
    fileChannels = numChannels;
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
    // parameter falls back to its default, HQ is never taken from a preset,
    // values are clamped to 0..1, and text that is not a number keeps the
    // parameter's value (here its default, as a render starts from defaults).
    for (const auto& spec : ParameterTable::specs())
    {
        if (spec.kind == ParameterKind::modeSwitch)
            continue;
        auto* p = parameterForId (spec.id);
        if (p == nullptr)
            continue;
        const juce::String key (spec.stateKey);
        if (xml->hasAttribute (key) && ! NumberText::real (xml->getStringAttribute (key)))
            presetWarnings.add (options.preset->getFileName() + ": " + key + "=\"" + xml->getStringAttribute (key)
                                + "\" is not a number; " + spec.label + " keeps its value");
        p->setValueNotifyingHost (StateDocument::readValue (*xml, key, p->getValue(), p->getDefaultValue()));
    }
    return true;
}

bool OfflineRender::applySettings (juce::String& error)
{
    auto settings = options.settings;
    if (options.hq)
    {
        std::erase_if (settings, [] (const auto& setting) { return setting.id == "HQ"; });
        settings.push_back ({ "HQ", 1.0f });
    }

    for (const auto& setting : settings)
    {
        auto* p = parameterForId (setting.id);
        if (p == nullptr)
        {
            error = "the plug-in has no parameter " + setting.id;
            return false;
        }
        p->setValueNotifyingHost (setting.value);
    }
    return true;
}

void OfflineRender::processBlock (juce::AudioBuffer<float>& block)
{
    juce::MidiBuffer midi;
    plugin->processBlock (block, midi);
}

bool OfflineRender::render (juce::int64 length, const Source& input, const Sink& output, const std::function<void (double)>& progress)
{
    const int blockSize = options.blockSize;
    juce::AudioBuffer<float> fromFile (fileChannels, blockSize);
    juce::AudioBuffer<float> block (runChannels, blockSize);

    // Whole host blocks throughout, silence after the input, until the
    // output lined up with the input is complete.
    for (juce::int64 blockStart = 0; blockStart < length + latency; blockStart += blockSize)
    {
        const int frames = (int) std::min<juce::int64> (blockSize, length - blockStart);
        fromFile.clear();
        if (frames > 0 && ! input (fromFile, frames))
            return false;

        for (int c = 0; c < runChannels; ++c)
            block.copyFrom (c, 0, fromFile, std::min (c, fileChannels - 1), 0, blockSize);
        processBlock (block);

        if (blockStart == 0)
        {
            // An HQ switch reports its latency after the first block, from the
            // plug-in's message thread: wait for it rather than for a fixed time.
            settleHostMessages();
            const auto* hq = parameterForId ("HQ");
            const auto wantsLatency = hq != nullptr && hq->getValue() >= 0.5f;
            for (int waited = 0; wantsLatency && plugin->getLatencySamples() == 0 && waited < 100; ++waited)
                settleHostMessages();
            latency = juce::jlimit (0, maximumLatency, plugin->getLatencySamples());
            if (wantsLatency && latency == 0)
            {
                // The output could not be lined up with the input: better no file than a shifted one.
                failure = "HQ is on but the plug-in reported no latency within 2 seconds (its messages never "
                          "reached this program; under Wine, run it with a display), so the output cannot be "
                          "lined up with the input";
                return false;
            }
        }

        // Sample i of the output file is sample i + latency of what the plug-in returns.
        const auto from = std::max (blockStart, (juce::int64) latency);
        const auto to = std::min (blockStart + blockSize, length + latency);
        if (to <= from)
            continue;

        const juce::AudioBuffer<float> aligned (block.getArrayOfWritePointers(), fileChannels, (int) (from - blockStart), (int) (to - from));
        if (! output (aligned))
            return false;
        if (progress)
            progress ((double) (to - latency) / (double) length);
    }
    return true;
}

} // namespace velmora
