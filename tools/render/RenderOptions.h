#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace velmora
{

/** The command line of stompkin-render. */
struct RenderOptions
{
    struct Setting
    {
        juce::String id;
        float value = 0.0f;  // normalised
    };
    juce::File input;
    juce::File output;
    std::vector<Setting> settings;   // in the order given, each ID once
    std::optional<juce::File> preset;
    bool hq = false;                 // never together with a --set HQ
    int blockSize = 512;
    bool useLv2 = false;
    bool floatSamples = false;       // 32-bit float WAV instead of 24-bit samples
    juce::String pluginLocation;     // empty: the installed plug-in
    std::optional<juce::File> plot;

    static juce::String usage();

    /** Parses the arguments after the program name; on failure returns
        nothing and sets error to a one-line message. */
    static std::optional<RenderOptions> parse (const juce::StringArray& args, juce::String& error);

    /** Where main.sh installs the plug-in for the current user. */
    juce::String defaultPluginLocation() const;
};

} // namespace velmora
