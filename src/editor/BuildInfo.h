#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** What the About box says about this build: read from the sources'
    revision when it was built, not written by hand. */
struct BuildInfo
{
    /** "b<commits>.<revision>" of the checkout it was built from ("+changes"
        when built with uncommitted changes), or the version outside a checkout. */
    static juce::String productBuild();

    /** The framework under the product: JUCE and its version. */
    static juce::String frameworkBuild();
};

} // namespace velmora
