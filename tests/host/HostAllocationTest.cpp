// The hosted plug-in's process call, as a validator measures it: no heap
// allocation or release per block, in either format.
#include "AllocationCounter.h"
#include "HostedPlugin.h"

#include <dlfcn.h>

TEST (HostAllocation, TheCounterSeesAllocationsMadeInsideALoadedBundle)
{
    // A bundle's operator new binds to the first definition in the process's
    // global scope: the counting one only when this binary exports it.
    void* (*counting) (std::size_t) = &::operator new;
    EXPECT_EQ (dlsym (RTLD_DEFAULT, "_Znwm"), reinterpret_cast<void*> (counting));

    allocation_counter::Counts counts;
    {
        allocation_counter::Scope scope;
        int* volatile probe = new int (3); // volatile: the pair must not be optimised away
        delete probe;
        counts = scope.counts();
    }
    EXPECT_EQ (counts.allocations, 1);
    EXPECT_EQ (counts.releases, 1);
}

TEST (HostAllocation, ProcessingABlockNeverAllocates)
{
    for (const auto format : { hosted::Format::vst3, hosted::Format::lv2 })
        for (const bool hq : { false, true })
        {
            SCOPED_TRACE (juce::String (hosted::nameOf (format)) + (hq ? ", HQ" : ", normal"));
            velmora::PluginLoader loader;
            auto plugin = hosted::load (loader, format);
            ASSERT_NE (plugin, nullptr);
            plugin->prepareToPlay (48000.0, 512);
            hosted::findParameter (*plugin, "HQ")->setValueNotifyingHost (hq ? 1.0f : 0.0f);

            auto buffer = hosted::testSignal (2, 512, 48000.0);
            juce::MidiBuffer midi;
            // The first blocks deliver the host's values and any HQ switch.
            for (int block = 0; block < 4; ++block)
            {
                plugin->processBlock (buffer, midi);
                hosted::turnMessageLoop();
            }

            for (int block = 0; block < 200; ++block)
            {
                allocation_counter::Counts counts;
                {
                    allocation_counter::Scope scope;
                    plugin->processBlock (buffer, midi);
                    counts = scope.counts();
                }
                ASSERT_EQ (counts.allocations, 0) << "block " << block;
                ASSERT_EQ (counts.releases, 0) << "block " << block;
            }
            plugin->releaseResources();
        }
}
