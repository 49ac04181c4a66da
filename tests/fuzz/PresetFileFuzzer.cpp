// A preset file as it may lie in the presets folder: any bytes with the
// ".vlp" extension. Loading it must be safe, and the preset the plug-in
// writes from the resulting sound must load again with the same name.
#include "FuzzSandbox.h"

#include "presets/PresetLibrary.h"
#include "shell/StompkinAudioProcessor.h"

#include <cstdint>

namespace
{
StompkinAudioProcessor& processor()
{
    static auto* instance = []
    {
        fuzzing::FuzzSandbox::enter();
        return new StompkinAudioProcessor();
    }();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& p = processor();
    const auto folder = fuzzing::FuzzSandbox::enter().folder();
    const auto input = folder.getChildFile ("input.vlp");
    const auto saved = folder.getChildFile ("saved.vlp");

    fuzzing::require (input.replaceWithData (data, size), "the sandbox takes the input file");
    p.loadPresetFile (input);

    const auto name = p.session().currentPresetName();
    fuzzing::require (velmora::PresetLibrary::writePresetFile (p, saved), "the current sound saves as a preset");
    fuzzing::require (p.loadPresetFile (saved), "a preset the plug-in wrote loads again");
    fuzzing::require (p.session().currentPresetName() == name, "the preset name survives saving and loading");
    return 0;
}
