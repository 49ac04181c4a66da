/*
 * Turns each path macro given to this one source at build time into a juce::File that the tests
 * open.
 */
#include "TestData.h"

namespace testdata
{
juce::File demoPhrase() { return juce::File (STOMPKIN_DEMO_PHRASE); }
juce::File goldenDirectory() { return juce::File (STOMPKIN_GOLDEN_DIR); }
juce::File imagesDirectory() { return juce::File (STOMPKIN_IMAGES_DIR); }
juce::File dataDirectory() { return juce::File (STOMPKIN_DATA_DIR); }
juce::File sourceDirectory() { return juce::File (STOMPKIN_SOURCE_DIR); }
} // namespace testdata
