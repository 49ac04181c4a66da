// The start-up preset as a host meets it: the plug-in applies it while the
// host loads the bundle. A preset file cut short is not a preset.
#include "HostedPlugin.h"

#include <cstdlib>

namespace
{
/** "00 - INIT.vlp" in a sub-folder of the plug-in's presets folder below
    this test run's private data folder, removed again afterwards. */
class StartUpPresetFile
{
public:
    explicit StartUpPresetFile (const juce::String& text)
    {
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        EXPECT_TRUE (file.replaceWithText (text));
    }

    ~StartUpPresetFile() { file.getParentDirectory().deleteRecursively(); }

private:
    const juce::File file = juce::File (juce::CharPointer_UTF8 (std::getenv ("XDG_DATA_HOME")))
                                .getChildFile ("Velmora/Presets/Stompkin/Factory/00 - INIT.vlp");
};
} // namespace

TEST (StartUpPreset, APresetFileCutShortIsNotApplied)
{
    const juce::String complete = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                  "<Stompkin_Preset presetName=\"00 - INIT\" Sustain=\"0.9\" Tone=\"0.2\"/>\r\n";
    struct Case { const char* what; juce::String text; bool applied; };
    const Case cases[] = {
        { "complete", complete, true },
        { "ends inside the root tag", "<Stompkin_Preset Sustain=\"0.9\" Tone=\"0.2\"", false },
        { "ends after an attribute and a space", "<Stompkin_Preset Sustain=\"0.9\" Tone=\"0.2\" ", false },
        { "ends before the closing tag", "<Stompkin_Preset Sustain=\"0.9\" Tone=\"0.2\">", false },
        { "ends halfway through the closing '/>'", complete.upToLastOccurrenceOf ("/>", false, false) + "/", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const StartUpPresetFile preset (c.text);
        velmora::PluginLoader loader;
        const auto plugin = hosted::load (loader, hosted::Format::vst3);
        ASSERT_NE (plugin, nullptr);

        auto* sustain = hosted::findParameter (*plugin, "Sustain");
        auto* tone = hosted::findParameter (*plugin, "Tone");
        EXPECT_FLOAT_EQ (sustain->getValue(), c.applied ? 0.9f : sustain->getDefaultValue());
        EXPECT_FLOAT_EQ (tone->getValue(), c.applied ? 0.2f : tone->getDefaultValue());
    }
}
