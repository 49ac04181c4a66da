/*
 * Checks the tables of clipper output that DiodeClipperTable builds over inputs from -5 to 5 at a
 * given rate, and ClipperTableSequence, which keeps the tables for a normal and a four-times rate.
 * The table's lookup holds at the ends and interpolates linearly between entries. The RC filter
 * state carries from one build into the next, so the order of builds matters. The sequence is
 * checked against one table rebuilt in place at every preparation and HQ toggle.
 */
#include "dsp/ClipperTableSequence.h"
#include "dsp/DiodeClipperTable.h"

#include <gtest/gtest.h>

#include <random>

using velmora::ClipperTableSequence;
using velmora::DiodeClipperTable;

TEST (DiodeClipperTable, FirstBuildAt44kMatchesTheSolvedCircuit)
{
    DiodeClipperTable table;
    table.buildDiodeTable (44100.0);

    // 1100 entries spread over the span of 10 give a grid step of 10 / 1099.
    ASSERT_EQ (table.values.size(), 1100u);
    // The trapezoidal RC update zig-zags between neighbours in the saturated region.
    EXPECT_NEAR (table.values[0], -0.6154f, 5e-4f);
    EXPECT_NEAR (table.values[1], -0.6186f, 5e-4f);
    EXPECT_NEAR (table.values[2], -0.6152f, 5e-4f);
    EXPECT_NEAR (table.values[3], -0.6183f, 5e-4f);
    // The top entry nearly mirrors the bottom one, but the signs and sizes differ slightly.
    EXPECT_NEAR (table.values[1099], 0.6171f, 5e-4f);
    EXPECT_EQ (table.iteration, 0);
}

TEST (DiodeClipperTable, LookupEndsAndInterpolation)
{
    DiodeClipperTable table;
    table.buildDiodeTable (44100.0);
    const auto& v = table.values;

    EXPECT_EQ (table.lookup (-7.0f), v.front());
    EXPECT_EQ (table.lookup (-5.0f), v.front());
    EXPECT_EQ (table.lookup (5.0f), v.back()) << "exactly 5 reads the last entry";
    EXPECT_EQ (table.lookup (123.0f), v.back());

    // Halfway between two grid points lies halfway between their values.
    const float step = 10.0f / 1099.0f;
    // Index 600.5 on the grid, so the linear weight is exactly one half between entries 600 and
    // 601.
    const float mid = -5.0f + 600.5f * step;
    EXPECT_NEAR (table.lookup (mid), 0.5f * (v[600] + v[601]), 1e-5f);
}

TEST (DiodeClipperTable, SilenceIsNotExactlyZero)
{
    // The ramp makes the table slightly asymmetric; the DC blocker removes the offset.
    struct Case { double rate; float expected; float tolerance; };
    // 176400 is the HQ rate for a 44.1 kHz host; the offset grows with the rate.
    for (const auto& c : { Case { 44100.0, -0.001f, 0.0008f }, Case { 176400.0, -0.013f, 0.004f } })
    {
        DiodeClipperTable table;
        table.buildDiodeTable (c.rate);
        EXPECT_NEAR (table.lookup (0.0f), c.expected, c.tolerance) << c.rate;
        EXPECT_NE (table.lookup (0.0f), 0.0f);
    }
}

TEST (DiodeClipperTable, RcCutoffFollowsTheRateBelow44k)
{
    DiodeClipperTable low, high;
    low.buildDiodeTable (32000.0);
    high.buildDiodeTable (96000.0);
    // At 32 kHz, 19000 Hz would exceed 0.43 × 32000 = 13760 Hz, so the cutoff is capped at 0.43 of
    // the rate; at 96 kHz, 19000 Hz stays below the cap.
    EXPECT_NEAR (low.g, std::tan (3.1415927410125732 * 0.43), 1e-12);
    EXPECT_NEAR (high.g, std::tan (3.1415927410125732 * 19000.0 / 96000.0), 1e-12);
}

TEST (DiodeClipperTable, SecondBuildStartsWhereTheFirstEnded)
{
    DiodeClipperTable table;
    table.buildDiodeTable (44100.0);
    const auto first = table.values;
    // A zero state would make the second build identical and prove nothing.
    ASSERT_NE (table.state, 0.0);
    table.buildDiodeTable (44100.0);

    EXPECT_NE (first[0], table.values[0]) << "the carried RC state changes the start of the ramp";
    EXPECT_EQ (first[600], table.values[600]) << "the linear middle forgets where the ramp began";
}

TEST (ClipperTableSequence, MatchesATableRebuiltAtEverySwitch)
{
    // Reference: one table object rebuilt in place at every preparation and switch.
    std::mt19937 random (7);
    for (double hostRate : { 44100.0, 48000.0, 96000.0, 22050.0 })
    {
        DiodeClipperTable reference;
        ClipperTableSequence sequence;
        bool hq = false;

        auto prepare = [&] (double rate)
        {
            hostRate = rate;
            // The first rate is the one now in use; the second is the one a toggle switches to.
            const double now = hq ? rate * 4 : rate;
            reference.buildDiodeTable (now);
            sequence.prepare (now, hq ? rate : rate * 4);
        };

        prepare (hostRate);
        for (int step = 0; step < 12; ++step)
        {
            // About one step in five re-prepares at a new host rate, which resets what toggling
            // flips between.
            if (random() % 5 == 0)
                prepare (random() % 2 ? 44100.0 : 48000.0);
            else
            {
                hq = ! hq;
                reference.buildDiodeTable (hq ? hostRate * 4 : hostRate);
                sequence.toggle();
            }

            ASSERT_EQ (sequence.current().values, reference.values) << "rate " << hostRate << " step " << step;
            ASSERT_EQ (sequence.current().state, reference.state);
        }
        EXPECT_TRUE (sequence.alternates()) << "the RC state should settle to the same end point";
    }
}
