#include "ProcessorHarness.h"
#include "settings/FileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Records every value the processor sends to the host. */
struct HostRecorder : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        sent.emplace_back (index, value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> sent;
};
} // namespace

TEST (ParameterResend, FirstPrepareSendsEveryDefaultAndRateChangesResendCurrentValues)
{
    const testing_support::ScopedDataHome home { testing_support::ScopedDataHome::Bank::keptOut }; // no start-up preset
    ProcessorHarness h;
    HostRecorder host;
    h.processor.addListener (&host);

    h.set ("DIST", 0.9f); // set before any preparation, not from a restored state
    host.sent.clear();
    h.prepare();

    ASSERT_EQ (host.sent.size(), 9u);
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (host.sent[(size_t) i].first, i);
        EXPECT_FLOAT_EQ (host.sent[(size_t) i].second, h.processor.getParameters()[i]->getDefaultValue());
    }

    h.set ("TONELO", 0.2f);
    host.sent.clear();
    h.prepare();
    EXPECT_TRUE (host.sent.empty()) << "a second preparation at the same rate sends nothing";

    h.rate = 96000.0;
    h.prepare();
    ASSERT_EQ (host.sent.size(), 9u);
    EXPECT_FLOAT_EQ (host.sent[2].second, 0.2f) << "current values, unchanged";
    EXPECT_FLOAT_EQ (h.processor.tonelo->getValue(), 0.2f);

    h.processor.removeListener (&host);
}

TEST (ParameterResend, RestoredStateIsSentAtFirstPrepare)
{
    ProcessorHarness h;
    juce::XmlElement state ("Stompkin_Preset");
    state.setAttribute ("Sustain", 0.9);
    h.processor.applyStateDocument (state);
    ASSERT_TRUE (h.processor.restoredBeforeFirstPrepare);

    HostRecorder host;
    h.processor.addListener (&host);
    h.prepare();
    ASSERT_EQ (host.sent.size(), 9u);
    EXPECT_FLOAT_EQ (host.sent[1].second, 0.9f);
    h.processor.removeListener (&host);
}
