// The host's saved state, as any host may hand it back: setStateInformation
// with arbitrary bytes, then a block of audio with whatever values it set,
// then the state the plug-in saves from there must restore exactly.
#include "FuzzSandbox.h"

#include "io/XmlTextReader.h"
#include "shell/ParameterTable.h"
#include "shell/StompkinAudioProcessor.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace
{
constexpr int blockSize = 64;

StompkinAudioProcessor& processor()
{
    static auto* instance = []
    {
        fuzzing::FuzzSandbox::enter();
        auto* p = new StompkinAudioProcessor();
        p->prepareToPlay (44100.0, blockSize);
        return p;
    }();
    return *instance;
}

void processOneBlock (StompkinAudioProcessor& p)
{
    static juce::AudioBuffer<float> buffer (2, blockSize);
    static juce::MidiBuffer midi;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (channel, i, 0.5f * std::sin (0.05f * (float) i));

    p.processBlock (buffer, midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            fuzzing::require (std::isfinite (buffer.getSample (channel, i)), "audio stays finite after any restored state");
}

std::array<float, velmora::ParameterTable::count> valuesOf (const StompkinAudioProcessor& p)
{
    std::array<float, velmora::ParameterTable::count> values {};
    for (int i = 0; i < velmora::ParameterTable::count; ++i)
        values[(size_t) i] = p.parameter (i).getValue();
    return values;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& p = processor();
    p.setStateInformation (data, (int) size);
    processOneBlock (p);

    // A project saved now must reopen with the same sound and name.
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    const auto before = valuesOf (p);
    const auto nameBefore = p.session().currentPresetName();

    const auto document = velmora::XmlTextReader::parse (static_cast<const char*> (saved.getData()) + 8, saved.getSize() - 8);
    fuzzing::require (document != nullptr, "the saved state is a document the plug-in reads");

    p.setStateInformation (saved.getData(), (int) saved.getSize());
    fuzzing::require (p.session().currentPresetName() == nameBefore, "the preset name survives save and restore");

    const auto after = valuesOf (p);
    for (size_t i = 0; i < before.size(); ++i)
        if (std::isfinite (before[i]))
            fuzzing::require (after[i] == before[i], "every finite parameter value survives save and restore");

    return 0;
}
