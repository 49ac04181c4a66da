#include "shell/ParameterTable.h"
#include "ProcessorHarness.h"
#include "settings/FileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Records what the processor tells the host: values sent, and requests to re-read them. */
struct HostRecorder : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        sent.emplace_back (index, value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.parameterInfoChanged)
            ++readRequests;
    }

    void clear()
    {
        sent.clear();
        readRequests = 0;
    }

    std::vector<std::pair<int, float>> sent;
    int readRequests = 0;
};

std::array<float, velmora::ParameterTable::count> valuesOf (const StompkinAudioProcessor& p)
{
    std::array<float, velmora::ParameterTable::count> values {};
    for (int i = 0; i < velmora::ParameterTable::count; ++i)
        values[(size_t) i] = p.parameter (i).getValue();
    return values;
}
} // namespace

// A value pushed from inside a preparation reaches a VST3 host as an edit that
// lands after, and overwrites, what the host set itself; the host is asked to
// read the values instead.
TEST (ParameterResend, PreparationsAskTheHostToReadValuesAndNeverPushAny)
{
    const testing_support::ScopedDataHome home { testing_support::ScopedDataHome::Bank::keptOut }; // no start-up preset
    ProcessorHarness h;
    HostRecorder host;
    h.processor.addListener (&host);

    h.set ("DIST", 0.9f); // set by the host before any preparation
    const auto before = valuesOf (h.processor);
    host.clear();

    h.prepare();
    EXPECT_TRUE (host.sent.empty()) << "the first preparation pushes no value";
    EXPECT_EQ (host.readRequests, 1);
    EXPECT_EQ (valuesOf (h.processor), before);

    h.set ("TONELO", 0.2f);
    const auto afterHost = valuesOf (h.processor);
    host.clear();
    h.prepare();
    EXPECT_TRUE (host.sent.empty());
    EXPECT_EQ (host.readRequests, 0) << "a second preparation at the same rate tells the host nothing";

    h.rate = 96000.0;
    h.prepare();
    EXPECT_TRUE (host.sent.empty()) << "a new rate pushes no value either";
    EXPECT_EQ (host.readRequests, 1);
    EXPECT_EQ (valuesOf (h.processor), afterHost);

    h.processor.removeListener (&host);
}

TEST (ParameterResend, ARestoredStateIsKeptThroughTheFirstPreparation)
{
    ProcessorHarness h;
    juce::XmlElement state ("Stompkin_Preset");
    state.setAttribute ("Sustain", 0.9);
    ASSERT_TRUE (h.processor.applyStateDocument (state, StompkinAudioProcessor::Source::host));

    HostRecorder host;
    h.processor.addListener (&host);
    h.prepare();
    EXPECT_TRUE (host.sent.empty());
    EXPECT_FLOAT_EQ (h.processor.parameter (velmora::ParameterTable::dist).getValue(), 0.9f);
    h.processor.removeListener (&host);
}
