/*
 * Checks the factory bank's built-in preset files by writing each to a per-test folder and reading
 * it back through the processor. Three things are checked: the parse result and preset name of
 * each file, that the start-up preset returns every parameter to its default, and how loud the
 * presets are relative to one another when rendering one demo phrase. The fixture's ScopedDataHome
 * owns the folder, so each test starts empty. Both the fixture and the level helper write through
 * onDisk, because the processor only loads presets from files.
 */
#include "ProcessorHarness.h"
#include "io/XmlTextReader.h"
#include "presets/FactoryPresetBank.h"
#include "settings/FileTestSupport.h"

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include "TestData.h"

using velmora::FactoryPresetBank;

namespace
{
class FactoryBank : public ::testing::Test
{
protected:
    /** The bank's file as it lands on disk, in a folder of the test's own. */
    juce::File onDisk (const velmora::FactoryPresetFile& file) const
    {
        // Every call rewrites the file at the same path. A bank entry can therefore be written
        // more than once, and the later write replaces the earlier one.
        const auto folder = home.root.getChildFile ("bank");
        folder.createDirectory();
        const auto target = folder.getChildFile (file.fileName);
        // The data is written byte for byte using the entry's stored size. No text conversion
        // happens, so the loaded file is exactly what the bank holds.
        target.replaceWithData (file.data, file.size);
        return target;
    }

    testing_support::ScopedDataHome home;
};

/** The demo phrase through the processor with one preset loaded; the output level in dB. */
double renderedLevel (const juce::File& preset, const juce::AudioBuffer<float>& phrase, double rate)
{
    // Each preset gets a new harness at the phrase's own rate with 256-sample blocks. No state
    // from one preset can carry into the next.
    ProcessorHarness h (rate, 256);
    h.prepare();
    EXPECT_TRUE (h.processor.loadPresetFile (preset));
    // The copy leaves the shared phrase untouched for the presets that follow.
    auto buffer = phrase;
    h.process (buffer);

    double sum = 0.0;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            sum += juce::square ((double) buffer.getSample (c, n));
    // This is the mean square over all channels and samples, in dB. A mean square of 0.01 gives
    // -20 dB. The 1e-20 stops log10 of zero, so a silent output reads -200 dB instead of minus
    // infinity.
    return 10.0 * std::log10 (sum / (buffer.getNumChannels() * buffer.getNumSamples()) + 1.0e-20);
}
} // namespace

TEST_F (FactoryBank, EveryFileIsAPresetDocumentThatLoadsUnderItsOwnName)
{
    const auto bank = FactoryPresetBank::files();
    // A floor of ten files catches a bank that is empty or badly truncated.
    ASSERT_GE (bank.size(), 10u);

    for (const auto& file : bank)
    {
        SCOPED_TRACE (file.fileName.toStdString());
        const auto path = onDisk (file);
        EXPECT_TRUE (path.hasFileExtension (".vlp"));

        const auto document = velmora::XmlTextReader::parseFile (path);
        ASSERT_NE (document, nullptr);
        // These attributes must not be stored in a shipped file.
        for (const auto* hostOnly : { "newCurrentWidth", "newCurrentHeight", "isHQ" })
            EXPECT_FALSE (document->hasAttribute (hostOnly)) << hostOnly;

        ProcessorHarness h;
        h.processor.session().setPresetName ("something else");
        EXPECT_TRUE (h.processor.loadPresetFile (path));
        // The name is set to something else first, so this check proves the load itself set the
        // name from the file name.
        EXPECT_EQ (h.processor.session().currentPresetName(), path.getFileNameWithoutExtension());
        for (int i = 0; i < h.processor.getParameters().size(); ++i)
        {
            const auto value = h.processor.parameter (i).getValue();
            // Every value must stay in the normalised 0 to 1 range after loading.
            EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << h.processor.parameter (i).paramID;
        }
    }
}

TEST_F (FactoryBank, TheStartUpPresetIsThePedalAtItsDefaults)
{
    const auto bank = FactoryPresetBank::files();
    const auto init = std::find_if (bank.begin(), bank.end(), [] (const auto& f) { return f.fileName == "00 - INIT.vlp"; });
    ASSERT_NE (init, bank.end());

    ProcessorHarness h;
    // All parameters are moved off their starting values first. Loading INIT then has to set each
    // one back itself.
    for (int i = 0; i < h.processor.getParameters().size(); ++i)
        h.processor.parameter (i).setValueNotifyingHost (0.25f);

    ASSERT_TRUE (h.processor.loadPresetFile (onDisk (*init)));
    for (int i = 0; i < h.processor.getParameters().size(); ++i)
    {
        if (h.processor.parameter (i).paramID == "HQ")
            continue; // a preset never changes HQ
        EXPECT_EQ (h.processor.parameter (i).getValue(), h.processor.parameter (i).getDefaultValue()) << i;
    }
}

TEST_F (FactoryBank, NoPresetStandsOutInLevelExceptTheQuietOne)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::FileInputStream (testdata::demoPhrase()), true));
    ASSERT_NE (reader, nullptr);
    juce::AudioBuffer<float> phrase (2, (int) reader->lengthInSamples);
    reader->read (&phrase, 0, phrase.getNumSamples(), 0, true, true);

    // Quiet practice is the one preset whose point is its level.
    const juce::String quietOne = "11 - Quiet Practice.vlp";
    std::vector<std::pair<double, juce::String>> levels;
    std::optional<double> quiet;
    for (const auto& file : FactoryPresetBank::files())
    {
        // The quiet preset is held apart so that it cannot widen the spread measured among the
        // other presets.
        const auto level = renderedLevel (onDisk (file), phrase, reader->sampleRate);
        if (file.fileName == quietOne)
            quiet = level;
        else
            levels.emplace_back (level, file.fileName);
    }
    ASSERT_TRUE (quiet.has_value()) << quietOne << " is not in the bank";

    // Sorting the pairs by level puts the quietest preset first and the loudest last.
    std::sort (levels.begin(), levels.end());
    const auto& [lowest, lowestName] = levels.front();
    const auto& [highest, highestName] = levels.back();
    // The other presets must lie within 6 dB of one another. For example, -20 dB and -14 dB pass,
    // but -20 dB and -13 dB fail.
    EXPECT_LE (highest - lowest, 6.0) << highestName << " is " << highest << " dB, " << lowestName << " " << lowest << " dB";
    // With the quietest other preset at -20 dB, Quiet Practice must render at -26 dB or below.
    EXPECT_LE (*quiet, lowest - 6.0) << "the practice preset is meant to be clearly quieter than the rest";
}
