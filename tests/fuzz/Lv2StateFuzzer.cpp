// The LV2 state text, as a damaged or hand-edited session hands it back
// ("<size>.<characters>", JUCE's block text): decoded without trusting the
// size it claims, then restored. A text that is refused must leave the
// instance exactly as it was; the host is told by the status.
#include "FuzzSandbox.h"

#include "io/SizedBase64Text.h"
#include "shell/ParameterTable.h"
#include "shell/StompkinAudioProcessor.h"

#include <array>
#include <cstdint>

namespace
{
StompkinAudioProcessor& processor()
{
    static auto* instance = []
    {
        fuzzing::FuzzSandbox::enter();
        auto* p = new StompkinAudioProcessor();
        p->prepareToPlay (48000.0, 64);
        return p;
    }();
    return *instance;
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
    const auto before = valuesOf (p);
    const auto nameBefore = p.session().currentPresetName();

    juce::MemoryBlock block;
    const auto restored = velmora::SizedBase64Text::decode (data, size, block) && p.restoreHostState (block.getData(), block.getSize());
    if (! restored)
    {
        fuzzing::require (valuesOf (p) == before, "a refused state changes no value");
        fuzzing::require (p.session().currentPresetName() == nameBefore, "a refused state keeps the preset name");
    }
    return 0;
}
