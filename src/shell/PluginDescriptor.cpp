#include "shell/PluginDescriptor.h"

namespace velmora
{

bool PluginDescriptor::isLayoutSupported (const juce::AudioProcessor::BusesLayout& layout)
{
    const auto output = layout.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layout.getMainInputChannelSet() == output;
}

int PluginDescriptor::versionPart (int index)
{
    const auto parts = juce::StringArray::fromTokens (JucePlugin_VersionString, ".", {});
    return juce::isPositiveAndBelow (index, parts.size()) ? parts[index].getIntValue() : 0;
}

} // namespace velmora
