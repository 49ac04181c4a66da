#include "BuiltBundles.h"

#include <filesystem>

namespace hosted
{
juce::String vst3Bundle() { return STOMPKIN_VST3_BUNDLE; }
juce::String lv2Bundle() { return juce::File (STOMPKIN_LV2_DIR).getChildFile ("Stompkin.lv2").getFullPathName(); }
juce::String lv2Uri() { return STOMPKIN_LV2_URI; }
juce::File vst3PresetsFolder()
{
    const auto bundle = std::filesystem::weakly_canonical (STOMPKIN_VST3_BUNDLE);
    return juce::File (bundle.parent_path().string()).getChildFile ("presets/Velmora/Stompkin");
}

juce::File factoryPresetsFolder() { return juce::File (STOMPKIN_FACTORY_PRESETS); }
juce::File lv2StateBeforeControlPorts() { return juce::File (STOMPKIN_HOST_TEST_DATA).getChildFile ("lv2-state-before-control-ports.ttl"); }
} // namespace hosted
