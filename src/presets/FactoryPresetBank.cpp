#include "presets/FactoryPresetBank.h"

#include "StompkinFactoryPresets.h"

namespace velmora
{

std::vector<FactoryPresetFile> FactoryPresetBank::files()
{
    std::vector<FactoryPresetFile> bank;

    for (int i = 0; i < StompkinFactoryPresets::namedResourceListSize; ++i)
    {
        int size = 0;
        const auto* data = StompkinFactoryPresets::getNamedResource (StompkinFactoryPresets::namedResourceList[i], size);
        bank.push_back ({ juce::CharPointer_UTF8 (StompkinFactoryPresets::originalFilenames[i]), data, (size_t) size });
    }

    return bank;
}

} // namespace velmora
