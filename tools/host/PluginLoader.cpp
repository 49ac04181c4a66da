#include "host/PluginLoader.h"

#include "host/ScopedStderrSilence.h"

#include <filesystem>

namespace velmora
{

PluginLoader::PluginLoader() = default;
PluginLoader::~PluginLoader() = default;

juce::AudioPluginFormat& PluginLoader::formatFor (Format format)
{
    if (format == Format::vst3)
        return vst3;

    // LV2's world scans the standard folders when it is created; do that only when asked for.
    if (lv2 == nullptr)
        lv2 = std::make_unique<juce::LV2PluginFormat>();

    return *lv2;
}

juce::File PluginLoader::resolvePath (const juce::String& location)
{
    // Formats compare bundle names literally, so "..", "." and relative parts must go.
    std::error_code ignored;
    const std::filesystem::path given (std::u8string_view (reinterpret_cast<const char8_t*> (location.toRawUTF8())));
    const auto path = std::filesystem::weakly_canonical (std::filesystem::absolute (given, ignored), ignored).u8string();
    return juce::File (juce::String::fromUTF8 (reinterpret_cast<const char*> (path.c_str()), (int) path.size()));
}

juce::File PluginLoader::vst3ModuleIn (const juce::File& bundle)
{
    // JUCE 7.0.5 opens a Linux or macOS bundle itself, but loads a Windows
    // one only by the module inside it, as Windows hosts find it.
    const auto windowsModule = bundle.getChildFile ("Contents/x86_64-win").getChildFile (bundle.getFileName());
    return bundle.isDirectory() && windowsModule.existsAsFile() ? windowsModule : bundle;
}

bool PluginLoader::hasUriScheme (const juce::String& location)
{
    const auto scheme = location.upToFirstOccurrenceOf (":", false, false);
    return location.containsChar (':') && scheme.isNotEmpty() && juce::CharacterFunctions::isLetter (scheme[0])
        && scheme.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
}

juce::String PluginLoader::lv2IdentifierFor (const juce::String& location, juce::String& error)
{
    const auto bundle = resolvePath (location);
    if (! bundle.isDirectory())
    {
        if (hasUriScheme (location))
            return location;
        error = "no LV2 bundle at " + location;
        return {};
    }

    // lilv would read every entry of the folder holding it, complaining about each.
    if (! bundle.getChildFile ("manifest.ttl").existsAsFile())
    {
        error = location + " is not an LV2 bundle (it has no manifest.ttl)";
        return {};
    }

    // A bundle is added to the LV2 world once; adding it again only makes lilv complain.
    const auto known = lv2Identifiers.find (bundle.getFullPathName());
    if (known != lv2Identifiers.end())
        return known->second;

    const auto identifier = lv2IdentifierInBundle (bundle);
    if (identifier.isNotEmpty())
        lv2Identifiers[bundle.getFullPathName()] = identifier;
    return identifier;
}

juce::String PluginLoader::lv2IdentifierInBundle (const juce::File& bundle)
{
    // Load the folder holding the bundle, then find the plug-in that lives in this bundle.
    auto& format = formatFor (Format::lv2);
    const auto uris = [&]
    {
        // What lilv says about the bundle's neighbours is no concern of this load.
        const ScopedStderrSilence quiet;
        return format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
    }();
    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();

    for (const auto& uri : uris)
        if (manifest.contains ("<" + uri + ">"))
            return uri;

    return {};
}

juce::OwnedArray<juce::PluginDescription> PluginLoader::describe (Format format, const juce::String& location)
{
    juce::String ignored;
    return describe (format, location, ignored);
}

juce::OwnedArray<juce::PluginDescription> PluginLoader::describe (Format format, const juce::String& location, juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> result;
    const auto identifier = format == Format::lv2 ? lv2IdentifierFor (location, error)
                                                  : vst3ModuleIn (resolvePath (location)).getFullPathName();

    if (identifier.isNotEmpty())
        formatFor (format).findAllTypesForFile (result, identifier);

    return result;
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (Format format,
                                                               const juce::String& location,
                                                               double sampleRate,
                                                               int blockSize,
                                                               juce::String& error)
{
    const auto descriptions = describe (format, location, error);

    if (descriptions.isEmpty())
    {
        if (error.isEmpty())
            error = "no plug-in found at " + location;
        return nullptr;
    }

    auto instance = formatFor (format).createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);

    if (instance == nullptr && error.isEmpty())
        error = "the plug-in at " + location + " could not be instantiated";

    return instance;
}

} // namespace velmora
