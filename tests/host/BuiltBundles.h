#pragma once

#include <juce_core/juce_core.h>

/** Where the build put the bundles the host-level tests load. Only
    BuiltBundles.cpp is compiled with those paths, so the other test sources
    compile the same in any build folder and the compiler cache reuses them. */
namespace hosted
{
juce::String vst3Bundle();
juce::String lv2Bundle();
juce::String lv2Uri();
/** The VST3 presets of the factory bank, written beside the VST3 bundle. */
juce::File vst3PresetsFolder();
/** The factory bank's files as committed, which the plug-in's menu offers. */
juce::File factoryPresetsFolder();
/** A session's state saved by the LV2 bundle before it had control ports (a lilv state in Turtle). */
juce::File lv2StateBeforeControlPorts();
} // namespace hosted
