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
} // namespace hosted
