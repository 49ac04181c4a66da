#include "TestData.h"

namespace testdata
{
juce::File demoPhrase() { return juce::File (STOMPKIN_DEMO_PHRASE); }
juce::File goldenDirectory() { return juce::File (STOMPKIN_GOLDEN_DIR); }
} // namespace testdata
