// The circuit model idling on silence for a long time, as on an empty track
// through a long session.
#include "dsp/CircuitChannelModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using velmora::CircuitChannelModel;
using velmora::CircuitCoefficients;
using velmora::CircuitInputs;
using velmora::DiodeClipperTable;

TEST (CircuitChannelModel, TheNoiseFloorInSilenceDoesNotGrowWithTime)
{
    // The HQ processing rate with every gain at its maximum, where the floor is highest.
    constexpr double rate = 192000.0;
    const auto coefficients = CircuitCoefficients::forRate (rate);
    DiodeClipperTable first, second;
    first.buildDiodeTable (rate);
    second.buildDiodeTable (rate);
    std::array<CircuitChannelModel, 2> models;
    for (auto& m : models)
        m.prepare (coefficients, first, second, rate);

    CircuitInputs in;
    in.toneTarget = 0.5 * 0.007;
    in.levelTarget = 0.0;   // Volume full
    in.sustainTarget = 0.0; // Sustain full
    in.inputGain = in.outputGain = 15.848932f; // +24 dB

    constexpr int block = 480;
    constexpr long window = 19200; // 0.1 s
    std::vector<float> left (block), right (block);
    long elapsed = 0;

    // Runs silence up to the given time and returns the output power of its last 0.1 s.
    const auto floorAt = [&] (double seconds)
    {
        double power = 0.0;
        for (const auto end = (long) (seconds * rate); elapsed < end; elapsed += block)
        {
            std::fill (left.begin(), left.end(), 0.0f);
            std::fill (right.begin(), right.end(), 0.0f);
            std::array<float*, 2> channels { left.data(), right.data() };
            CircuitChannelModel::processChannels (models.data(), channels.data(), 2, block, in);
            if (end - elapsed <= window)
                for (int i = 0; i < block; ++i)
                    power += (double) left[(std::size_t) i] * left[(std::size_t) i];
        }
        return 10.0 * std::log10 (power / window + 1e-300);
    };

    // By 3 s the start-up transient has died away.
    const double early = floorAt (3.0);
    const double late = floorAt (40.0);
    std::printf ("output floor in silence: %.1f dBFS after 3 s, %.1f dBFS after 40 s\n", early, late);
    EXPECT_LT (late, early + 3.0);
    // With every network run on differences of its history, what is left
    // falls far below the -140 dBFS under which an instance may sleep (the
    // direct-form tone network held it near -124 dBFS).
    EXPECT_LT (early, -200.0);
    EXPECT_LT (late, -200.0);
}
