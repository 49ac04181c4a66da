// Any bytes as an input AIFF (or AIFF-C) file of stompkin-render, opened and
// read through as the renderer does. Opening must be safe whatever the
// chunks claim, the rate it settles on must be one the plug-in supports, and
// the length must fit in the file: a header may not make the renderer
// allocate, read or render more than the file holds.
#include "FuzzSandbox.h"

#include "dsp/SampleRateRange.h"
#include "render/AudioInputFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto input = fuzzing::FuzzSandbox::enter().folder().getChildFile ("input.aiff");
    fuzzing::require (input.replaceWithData (data, size), "the sandbox takes the input file");

    velmora::AudioInputFile file;
    juce::String error;
    if (! file.open (input, error))
    {
        fuzzing::require (error.isNotEmpty(), "a refused input says why");
        return 0;
    }

    fuzzing::require (file.numChannels() == 1 || file.numChannels() == 2, "only mono and stereo inputs open");
    fuzzing::require (velmora::SampleRateRange::contains (file.sampleRate()), "only rates the plug-in supports open");
    fuzzing::require (file.length() > 0 && file.length() <= (juce::int64) size, "the input is no longer than its bytes allow");

    // Read through as the renderer does.
    juce::AudioBuffer<float> block (file.numChannels(), 512);
    for (juce::int64 read = 0; read < file.length(); read += 512)
        fuzzing::require (file.readNext (block, 512), "every frame the input holds reads");
    return 0;
}
