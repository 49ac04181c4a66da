/*
 * Loads the built LV2 bundle through the project's plug-in loader and checks that it is described
 * as one stereo plug-in whose programs are exactly the factory bank's names. It then runs half a
 * second of a test signal through the plug-in and expects finite, audible output on both channels.
 */
#include "FactoryPresetValues.h"
#include "HostedPlugin.h"

TEST (Lv2Host, LoadsTheBundleAndProcessesStereoAudio)
{
    velmora::PluginLoader loader;
    const auto bundle = hosted::lv2Bundle();

    const auto descriptions = loader.describe (velmora::PluginLoader::Format::lv2, bundle);
    ASSERT_EQ (descriptions.size(), 1);
    EXPECT_EQ (descriptions[0]->fileOrIdentifier, hosted::lv2Uri());
    EXPECT_EQ (descriptions[0]->name, "Stompkin");

    juce::String error;
    auto plugin = loader.load (velmora::PluginLoader::Format::lv2, bundle, 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);

    // The bundle publishes the factory bank as LV2 presets; JUCE's hosting
    // offers every LV2 preset as a program.
    juce::StringArray programs, expected;
    for (int i = 0; i < plugin->getNumPrograms(); ++i)
        programs.add (plugin->getProgramName (i));
    for (const auto& preset : hosted::factoryPresetValues())
        expected.add (preset.name);
    // Both lists are sorted so the comparison ignores the order in which hosting lists the
    // presets.
    programs.sort (false);
    expected.sort (false);
    EXPECT_EQ (programs, expected);

    plugin->prepareToPlay (48000.0, 512);
    // 24000 frames at 48000 Hz is half a second of two-channel signal.
    const auto input = hosted::testSignal (2, 24000, 48000.0);
    auto output = input;
    hosted::processInBlocks (*plugin, output, 512);
    plugin->releaseResources();

    for (int c = 0; c < 2; ++c)
    {
        // The RMS covers every sample, so a single NaN makes it non-finite and fails the first
        // check.
        const auto rms = output.getRMSLevel (c, 0, output.getNumSamples());
        EXPECT_TRUE (std::isfinite (rms)) << "channel " << c;
        EXPECT_GT (rms, 0.01f) << "channel " << c << " is silent";
    }
}
