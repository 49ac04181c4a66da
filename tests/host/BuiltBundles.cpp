#include "BuiltBundles.h"

namespace hosted
{
juce::String vst3Bundle() { return STOMPKIN_VST3_BUNDLE; }
juce::String lv2Bundle() { return juce::File (STOMPKIN_LV2_DIR).getChildFile ("Stompkin.lv2").getFullPathName(); }
juce::String lv2Uri() { return STOMPKIN_LV2_URI; }
} // namespace hosted
