#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** Host-facing capabilities that are not plain build settings: the bus
    layouts the plug-in accepts and the version numbers written into state
    documents. */
class PluginDescriptor
{
public:
    /** Mono in/mono out and stereo in/stereo out only. */
    static bool isLayoutSupported (const juce::AudioProcessor::BusesLayout& layout);

    /** Parts of the version string "major.minor.revision"; a missing part is 0. */
    static int versionPart (int index);
};

} // namespace velmora
