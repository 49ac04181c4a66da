#pragma once

#include "BuiltBundles.h"
#include "shell/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

namespace hosted
{
/** A parameter as the factory files name it (its state key), as LV2 names
    it (its ID) and as JUCE's hosting names it (its label), from the
    parameter table. Modes (HQ) are not among them: a preset never changes
    them. */
struct PresetParameter { const char* attribute; const char* id; const char* name; };

inline const std::vector<PresetParameter>& presetParameters()
{
    static const auto table = []
    {
        std::vector<PresetParameter> list;
        for (const auto& spec : velmora::ParameterTable::specs())
            if (spec.kind != velmora::ParameterKind::modeSwitch)
                list.push_back ({ spec.stateKey, spec.id, spec.label });
        return list;
    }();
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
