#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace velmora
{

/** One file of the factory bank: its name on disk and its bytes. */
struct FactoryPresetFile
{
    juce::String fileName;
    const void* data = nullptr;
    size_t size = 0;
};

/** The factory presets compiled into the plug-in, exactly as the files under
    resources/presets/Factory were committed. */
class FactoryPresetBank
{
public:
    static std::vector<FactoryPresetFile> files();
};

} // namespace velmora
