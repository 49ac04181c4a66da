#include "ProcessorHarness.h"
#include "settings/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
/** Records every value the processor sends to the host. */
struct HostRecorder : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { sent.emplace_back (index, value); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    std::vector<std::pair<int, float>> sent;
};

class InitPreset : public ::testing::Test
{
protected:
    /** A preset below the presets folder holding the given Sustain value. */
    juce::File writePreset (const juce::String& relativePath, double sustain, const juce::String& tag = "Stompkin_Preset")
    {
        const auto file = home.presetsFolder().getChildFile (relativePath);
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        juce::XmlElement element (tag);
        element.setAttribute ("presetName", file.getFileNameWithoutExtension());
        element.setAttribute ("Sustain", sustain);
        element.setAttribute ("Tone", 0.125);
        EXPECT_TRUE (element.writeTo (file));
        return file;
    }

    // Every tree below starts without the factory bank, whose own start-up preset would be found.
    testing_support::ScopedDataHome home { testing_support::ScopedDataHome::Bank::keptOut };
};
} // namespace

TEST_F (InitPreset, OnlyTheExactNameInADirectSubFolderIsTheStartUpPreset)
{
    struct Case { const char* path; bool found; };
    const Case cases[] = {
        { "Factory/00 - INIT.vlp", true },
        { "Factory/00 - INIT.VLP", true },  // the extension is compared ignoring case
        { "00 - INIT.vlp", false },         // directly in the presets folder
        { "Factory/Deep/00 - INIT.vlp", false },
        { "Factory/00 - init.vlp", false },
        { "Factory/00 - INIT.xml", false },
        { "Factory/00 - INIT copy.vlp", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        home.presetsFolder().deleteRecursively();
        home.keepFactoryBankOut();
        writePreset (c.path, 0.8);

        ProcessorHarness h;
        EXPECT_EQ (h.processor.session().currentPresetIndex(), 0);
        if (c.found)
        {
            EXPECT_FLOAT_EQ (h.processor.parameter (velmora::ParameterTable::dist).getValue(), 0.8f);
            EXPECT_FLOAT_EQ (h.processor.parameter (velmora::ParameterTable::tonelo).getValue(), 0.125f);
            EXPECT_EQ (h.processor.session().currentPresetName(), "00 - INIT");
        }
        else
        {
            for (int i = 0; i < velmora::ParameterTable::count; ++i)
                EXPECT_EQ (h.processor.parameter (i).getValue(), h.processor.parameter (i).getDefaultValue()) << i;
            EXPECT_EQ (h.processor.session().currentPresetName(), "");
        }
    }
}

TEST_F (InitPreset, AStartUpPresetThatIsNotAStateDocumentIsNotApplied)
{
    writePreset ("Factory/00 - INIT.vlp", 0.8, "Other_Preset");
    home.presetsFolder().getChildFile ("User/00 - INIT.vlp").replaceWithText ("<Stompkin_Preset Sustain=\"0.8\"");

    ProcessorHarness h;
    EXPECT_EQ (h.processor.parameter (velmora::ParameterTable::dist).getValue(), h.processor.parameter (velmora::ParameterTable::dist).getDefaultValue());
    EXPECT_EQ (h.processor.session().currentPresetName(), "");
}

TEST_F (InitPreset, TheFirstSubFolderTheFileSystemListsWins)
{
    writePreset ("Alpha/00 - INIT.vlp", 0.2);
    writePreset ("Beta/00 - INIT.vlp", 0.7);

    // The empty "Factory" folder may come first; a folder without the file is passed over.
    std::string firstListed;
    for (const auto& entry : std::filesystem::directory_iterator (home.presetsFolder().getFullPathName().toStdString()))
        if (entry.is_directory() && std::filesystem::exists (entry.path() / "00 - INIT.vlp"))
        {
            firstListed = entry.path().filename().string();
            break;
        }

    ProcessorHarness h;
    EXPECT_FLOAT_EQ (h.processor.parameter (velmora::ParameterTable::dist).getValue(), firstListed == "Alpha" ? 0.2f : 0.7f) << firstListed;
}

TEST_F (InitPreset, PreparationsKeepThePresetValuesAndPushNoneToTheHost)
{
    writePreset ("Factory/00 - INIT.vlp", 0.8);
    ProcessorHarness h;
    HostRecorder host;
    h.processor.addListener (&host);

    h.prepare();
    h.rate = 44100.0;
    h.prepare();
    EXPECT_TRUE (host.sent.empty());
    EXPECT_FLOAT_EQ (h.processor.parameter (velmora::ParameterTable::dist).getValue(), 0.8f);
    EXPECT_FLOAT_EQ (h.processor.parameter (velmora::ParameterTable::tonelo).getValue(), 0.125f);

    h.processor.removeListener (&host);
}
