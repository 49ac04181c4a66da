#pragma once

#include <juce_core/juce_core.h>

/** Files in the checkout that the unit tests read. Only TestData.cpp is
    compiled with their paths, so every other test source compiles the same
    in any clone and the compiler cache serves it from earlier ones. */
namespace testdata
{
juce::File demoPhrase();
juce::File goldenDirectory();
juce::File imagesDirectory(); // resources/images
juce::File dataDirectory();   // tests/data: files written by earlier versions
juce::File sourceDirectory(); // the checkout's root
} // namespace testdata
