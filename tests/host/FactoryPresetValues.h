#pragma once

#include "BuiltBundles.h"

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

namespace hosted
{
/** A parameter as the factory files name it, as LV2 names it (its ID) and
    as JUCE's hosting names it (its display name). HQ is not among them: a
    preset never changes it. */
struct PresetParameter { const char* attribute; const char* id; const char* name; };

inline const std::vector<PresetParameter>& presetParameters()
{
    static const std::vector<PresetParameter> table {
        { "Power", "POWER", "Power" },           { "Sustain", "DIST", "Sustain" },
        { "Tone", "TONELO", "Tone" },            { "Volume", "LEVEL", "Volume" },
        { "InputGain", "IGAIN", "Input Gain" },  { "OutputGain", "OGAIN", "Output Gain" },
        { "Mix", "MIX", "Mix" },                 { "NoiseGate", "COMP", "Noise Gate" } };
    return table;
}

/** One factory file: its name as the preset menu lists it, and the value
    each parameter takes when the menu loads it, by ID. */
struct FactoryPreset
{
    juce::String name;
    std::map<juce::String, float> values;
};

/** The committed factory bank, read the way the plug-in reads a preset file. */
inline std::vector<FactoryPreset> factoryPresetValues()
{
    std::vector<FactoryPreset> bank;
    for (const auto& file : factoryPresetsFolder().findChildFiles (juce::File::findFiles, false, "*.vlp"))
    {
        const auto document = juce::parseXML (file);
        if (document == nullptr)
            continue;
        FactoryPreset preset { file.getFileNameWithoutExtension(), {} };
        for (const auto& p : presetParameters())
            preset.values[p.id] = (float) document->getDoubleAttribute (p.attribute);
        bank.push_back (preset);
    }
    return bank;
}
} // namespace hosted
