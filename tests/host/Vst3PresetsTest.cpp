// The factory bank as .vstpreset files, the preset format VST3 hosts list in
// their own menus: one file per factory sound, and loading one into the built
// VST3 gives the parameters that choosing it in the plug-in's menu gives.
#include "FactoryPresetValues.h"
#include "HostedPlugin.h"

namespace
{
/** Loads a .vstpreset the way JUCE's hosts do, through the VST3 extension of the instance. */
bool loadPresetFile (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& file)
{
    struct Loader : juce::ExtensionsVisitor
    {
        explicit Loader (const juce::MemoryBlock& f) : file (f) {}
        void visitVST3Client (const VST3Client& client) override { loaded = client.setPreset (file); }
        const juce::MemoryBlock& file;
        bool loaded = false;
    } loader (file);
    plugin.getExtensions (loader);
    return loader.loaded;
}
} // namespace

TEST (Vst3Presets, EveryFactorySoundLoadsThroughTheHostsPresetPath)
{
    const auto bank = hosted::factoryPresetValues();
    ASSERT_EQ (bank.size(), 12u);
    EXPECT_EQ (hosted::vst3PresetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*.vstpreset"), (int) bank.size());

    velmora::PluginLoader loader;
    auto plugin = hosted::load (loader, hosted::Format::vst3);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);

    // HQ is the user's choice of quality: the menu's presets leave it alone, and so must the host's.
    auto* hq = hosted::findParameter (*plugin, "HQ");
    ASSERT_NE (hq, nullptr);
    hq->setValueNotifyingHost (1.0f);
    hosted::turnMessageLoop (20);

    for (const auto& preset : bank)
    {
        SCOPED_TRACE (preset.name);
        juce::MemoryBlock file;
        ASSERT_TRUE (hosted::vst3PresetsFolder().getChildFile (preset.name + ".vstpreset").loadFileAsData (file));
        ASSERT_TRUE (loadPresetFile (*plugin, file));
        hosted::turnMessageLoop (20);

        for (const auto& p : hosted::presetParameters())
        {
            auto* parameter = hosted::findParameter (*plugin, p.name);
            ASSERT_NE (parameter, nullptr) << p.name;
            EXPECT_FLOAT_EQ (parameter->getValue(), preset.values.at (p.id)) << p.name;
        }
        EXPECT_EQ (hq->getValue(), 1.0f);
    }
    plugin->releaseResources();
}
