#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>

namespace velmora
{

/** Loads a built plug-in through JUCE's hosting, as a DAW would. */
class PluginLoader
{
public:
    enum class Format { vst3, lv2 };

    PluginLoader();
    ~PluginLoader();

    /** For VST3, location is the ".vst3" bundle. For LV2 it is the bundle
        folder ("….lv2") or the plug-in's URI when the bundle sits on the
        standard LV2 search path. On failure returns null and sets error. */
    std::unique_ptr<juce::AudioPluginInstance> load (Format format,
                                                     const juce::String& location,
                                                     double sampleRate,
                                                     int blockSize,
                                                     juce::String& error);

    /** The descriptions the format reports for a location (empty on failure). */
    juce::OwnedArray<juce::PluginDescription> describe (Format format, const juce::String& location);
    /** The same, with the reason when the location is plainly no plug-in. */
    juce::OwnedArray<juce::PluginDescription> describe (Format format, const juce::String& location, juce::String& error);

private:
    juce::AudioPluginFormat& formatFor (Format format);
    juce::String lv2IdentifierFor (const juce::String& location, juce::String& error);
    juce::String lv2IdentifierInBundle (const juce::File& bundle);
    static juce::File resolvePath (const juce::String& location);
    static juce::File vst3ModuleIn (const juce::File& bundle);
    static bool hasUriScheme (const juce::String& location);

    juce::VST3PluginFormat vst3;
    std::unique_ptr<juce::LV2PluginFormat> lv2;
    std::map<juce::String, juce::String> lv2Identifiers; // bundle folder -> plug-in URI
};

} // namespace velmora
