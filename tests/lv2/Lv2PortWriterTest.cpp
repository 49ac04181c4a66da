// The LV2 host owns the parameter ports, so what the plug-in changes itself
// (its editor, its preset menu, a restored state) must reach the host through
// the editor's port writes, in the ports' units, on the editor's thread; what
// the host set must not come back to it.
#include "ProcessorHarness.h"

#include "lv2/Lv2PortLayout.h"
#include "lv2/Lv2PortWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace
{
using velmora::Lv2PortLayout;
using velmora::Lv2PortWriter;
using velmora::ParameterTable;

class Lv2PortWrites : public ::testing::Test
{
protected:
    /** What the editor's thread writes now, by port index. */
    std::map<uint32_t, std::vector<float>> writtenNow()
    {
        std::map<uint32_t, std::vector<float>> written;
        writer.writePending ([&written] (uint32_t port, float value) { written[port].push_back (value); });
        return written;
    }

    ProcessorHarness h;
    Lv2PortWriter writer { h.processor };
};
} // namespace

TEST_F (Lv2PortWrites, AnEditOfThePluginIsWrittenOnceWithItsLatestValueInThePortsUnits)
{
    ASSERT_TRUE (writtenNow().empty()) << "nothing changed yet";

    // A knob drag: several values before the editor's thread writes.
    for (const auto value : { 0.2f, 0.5f, 0.75f })
        h.set ("DIST", value);
    h.set ("IGAIN", 0.375f);
    h.set ("HQ", 1.0f);

    const auto written = writtenNow();
    const std::map<uint32_t, std::vector<float>> expected {
        { Lv2PortLayout::parameterPort (ParameterTable::dist), { 75.0f } },
        { Lv2PortLayout::parameterPort (ParameterTable::igain), { -6.0f } },
        { Lv2PortLayout::parameterPort (ParameterTable::hq), { 1.0f } } };
    EXPECT_EQ (written, expected);
    EXPECT_TRUE (writtenNow().empty()) << "each change is written once";
}

TEST_F (Lv2PortWrites, ValuesTheHostSetAreNotWrittenBackButAStateRestoredOnAnotherThreadIs)
{
    // The host's port values reach the parameters without notification.
    h.processor.parameter (ParameterTable::tonelo).setValue (0.9f);
    EXPECT_TRUE (writtenNow().empty());

    // A state the host restores from its own thread changes every parameter.
    h.set ("DIST", 0.25f);
    h.set ("POWER", 0.0f);
    juce::MemoryBlock state;
    h.processor.getStateInformation (state);
    h.set ("DIST", 0.8f);
    h.set ("POWER", 1.0f);
    writtenNow();

    std::thread hostThread ([&] { h.processor.setStateInformation (state.getData(), (int) state.getSize()); });
    hostThread.join();

    const auto written = writtenNow();
    EXPECT_EQ (written.size(), ParameterTable::count - 1) << "every parameter but HQ, which a state sets directly";
    EXPECT_EQ (written.at (Lv2PortLayout::parameterPort (ParameterTable::dist)), std::vector<float> { 25.0f });
    EXPECT_EQ (written.at (Lv2PortLayout::parameterPort (ParameterTable::power)), std::vector<float> { 0.0f });
}
