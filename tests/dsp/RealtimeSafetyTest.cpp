// Counts heap allocations made while processBlock runs. This file replaces the
// global allocation functions of its own test binary.
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting { false };
std::atomic<int> allocations { 0 };

void* allocate (std::size_t size)
{
    if (counting.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

TEST (RealtimeSafety, ProcessBlockNeverAllocates)
{
    ProcessorHarness h (48000.0, 256);
    h.prepare();

    juce::Random random (42);
    auto buffer = ProcessorHarness::sine (110.0, 48000.0, 1024);
    juce::MidiBuffer midi;
    int blocks = 0;

    for (int round = 0; round < 400; ++round)
    {
        // Parameter changes and HQ switches arrive between blocks, as from a host.
        for (auto id : { "DIST", "TONELO", "LEVEL", "IGAIN", "OGAIN", "MIX", "COMP", "POWER" })
            if (random.nextInt (4) == 0)
                h.set (id, random.nextFloat());
        if (round % 7 == 0)
            h.set ("HQ", h.processor.parameter (velmora::ParameterTable::hq).getValue() >= 0.5f ? 0.0f : 1.0f);

        // Mostly normal blocks, sometimes a block longer than prepared or an empty one.
        const int length = round % 11 == 0 ? 1024 : round % 13 == 0 ? 0 : 1 + random.nextInt (256);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, 0, length);

        allocations = 0;
        counting = true;
        if (round % 5 < 2) // the host's bypass, switched on and off between blocks
            h.processor.processBlockBypassed (view, midi);
        else
            h.processor.processBlock (view, midi);
        counting = false;
        ASSERT_EQ (allocations.load(), 0) << "round " << round << ", block of " << length;
        ++blocks;
    }

    EXPECT_EQ (blocks, 400);

    // The counter itself works: an allocation while counting is seen.
    counting = true;
    auto* probe = new int (3);
    counting = false;
    delete probe;
    EXPECT_EQ (allocations.load(), 1);
}
