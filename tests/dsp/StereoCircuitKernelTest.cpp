// The two-lane stereo circuit must give exactly the samples of the scalar
// per-channel model, over the whole input range: quiet and clipping levels,
// inputs far beyond the clipper tables, moving and settled pots. Both builds
// of the kernel are held to it (the FMA one where the processor has FMA).
#include "dsp/CircuitChannelModel.h"
#include "dsp/FmaBuilds.h"
#include "dsp/StereoCircuitKernel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using velmora::CircuitChannelModel;
using velmora::CircuitCoefficients;
using velmora::CircuitInputs;
using velmora::DiodeClipperTable;
using velmora::StereoCircuitKernel;

namespace
{
struct Rig
{
    explicit Rig (double rate)
        : coefficients (CircuitCoefficients::forRate (rate))
    {
        first.buildDiodeTable (rate);
        second.buildDiodeTable (rate);
        for (auto* m : { &stereo[0], &stereo[1], &scalarLeft, &scalarRight, &mono })
            m->prepare (coefficients, first, second, rate);
    }

    CircuitCoefficients coefficients;
    DiodeClipperTable first, second;
    std::array<CircuitChannelModel, 2> stereo;
    CircuitChannelModel scalarLeft, scalarRight;
    CircuitChannelModel mono; // a single channel, which the kernel runs with a twin in its other lane
};

CircuitInputs knobs (float tone, float level, float dist, float inGain, float outGain)
{
    constexpr double potScale = 0.007000000000000006;
    CircuitInputs in;
    in.toneTarget = (double) (1.0f - tone) * potScale;
    in.levelTarget = (double) (1.0f - level) * potScale;
    in.sustainTarget = (double) ((1.0f - dist) * 0.95f) * potScale;
    in.inputGain = inGain;
    in.outputGain = outGain;
    return in;
}

struct KernelBuild
{
    const char* name;
    decltype (&StereoCircuitKernel::process) process;
    bool available;

    friend void PrintTo (const KernelBuild& build, std::ostream* out) { *out << build.name; }
};

class StereoCircuitKernelBuilds : public ::testing::TestWithParam<KernelBuild>
{
protected:
    void SetUp() override
    {
        if (! GetParam().available)
            GTEST_SKIP() << "this processor cannot run the " << GetParam().name << " kernel";
    }

    void runStereo (Rig& rig, float* left, float* right, int numSamples, const CircuitInputs& in) const
    {
        GetParam().process (rig.stereo[0], rig.stereo[1], left, right, numSamples, in);
    }
};

int firstDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp (&a[i], &b[i], sizeof (float)) != 0)
            return (int) i;
    return -1;
}
} // namespace

TEST_P (StereoCircuitKernelBuilds, MatchesTheScalarModelBitForBit)
{
    std::mt19937 random (7);
    std::normal_distribution<float> noise;

    for (const double rate : { 44100.0, 48000.0, 192000.0 })
    {
        Rig rig (rate);
        // Knob settings change every few blocks, so the pots glide and settle in turn.
        const std::array<CircuitInputs, 4> settings { knobs (0.5f, 0.5f, 0.8f, 1.0f, 1.0f),
                                                       knobs (0.0f, 1.0f, 1.0f, 15.8f, 0.5f),
                                                       knobs (1.0f, 0.2f, 0.0f, 0.063f, 2.0f),
                                                       knobs (0.3f, 0.7f, 0.4f, 4.0f, 1.0f) };
        const int block = 96;
        std::vector<float> left (block), right (block), refLeft (block), refRight (block);

        for (int b = 0; b < 400; ++b)
        {
            const auto& in = settings[(std::size_t) (b / 25) % settings.size()];
            // Levels from a whisper to far past the clipper tables' +-5 V range.
            const float level = std::pow (10.0f, (float) (b % 7) - 3.0f);
            for (int n = 0; n < block; ++n)
            {
                left[(std::size_t) n] = level * noise (random);
                right[(std::size_t) n] = level * 0.5f * noise (random);
            }
            refLeft = left;
            refRight = right;

            runStereo (rig, left.data(), right.data(), block, in);
            rig.scalarLeft.process (refLeft.data(), block, in);
            rig.scalarRight.process (refRight.data(), block, in);

            ASSERT_EQ (firstDifference (left, refLeft), -1) << "left, rate " << rate << ", block " << b;
            ASSERT_EQ (firstDifference (right, refRight), -1) << "right, rate " << rate << ", block " << b;
        }
        EXPECT_EQ (rig.stereo[0].tonePot, rig.scalarLeft.tonePot);
        EXPECT_EQ (rig.stereo[1].levelPot, rig.scalarRight.levelPot);
    }
}

// The kernel runs its stages a stretch apart, so block lengths around and far
// past its stretch length (one sample, a stretch and one either side, several
// stretches and a ragged tail) must come out the same as well, pots gliding
// or settled; so must a single channel, which reads and writes one buffer
// from both lanes.
TEST_P (StereoCircuitKernelBuilds, MatchesTheScalarModelAtEveryBlockLength)
{
    std::mt19937 random (11);
    std::normal_distribution<float> noise;
    const std::array<int, 12> lengths { 1, 31, 32, 33, 65, 2, 64, 96, 97, 127, 1000, 4099 };
    const std::array<CircuitInputs, 3> settings { knobs (0.1f, 0.9f, 0.6f, 8.0f, 1.0f),
                                                   knobs (0.9f, 0.3f, 0.1f, 0.5f, 2.0f),
                                                   knobs (0.5f, 0.5f, 1.0f, 15.8f, 0.7f) };

    for (const double rate : { 44100.0, 96000.0 })
    {
        Rig rig (rate);
        for (int b = 0; b < 240; ++b)
        {
            const int block = lengths[(std::size_t) b % lengths.size()];
            // A new setting every 18 blocks; each length meets gliding and settled pots.
            const auto& in = settings[(std::size_t) (b / 18) % settings.size()];
            const float level = std::pow (10.0f, (float) (b % 5) - 2.0f);
            std::vector<float> left ((std::size_t) block), right ((std::size_t) block);
            for (int n = 0; n < block; ++n)
            {
                left[(std::size_t) n] = level * noise (random);
                right[(std::size_t) n] = level * 0.7f * noise (random);
            }
            auto refLeft = left;
            auto refRight = right;
            auto mono = left;

            runStereo (rig, left.data(), right.data(), block, in);
            rig.scalarLeft.process (refLeft.data(), block, in);
            rig.scalarRight.process (refRight.data(), block, in);
            float* monoChannel = mono.data();
            CircuitChannelModel::processChannels (&rig.mono, &monoChannel, 1, block, in);

            ASSERT_EQ (firstDifference (left, refLeft), -1) << "left, rate " << rate << ", block " << b << " of " << block;
            ASSERT_EQ (firstDifference (mono, refLeft), -1) << "mono, rate " << rate << ", block " << b << " of " << block;
            ASSERT_EQ (firstDifference (right, refRight), -1) << "right, rate " << rate << ", block " << b << " of " << block;
        }
        EXPECT_EQ (rig.stereo[0].sustainPot, rig.scalarLeft.sustainPot);
        EXPECT_EQ (rig.stereo[1].tonePot, rig.scalarRight.tonePot);
        EXPECT_EQ (rig.stereo[0].output.dcState, rig.scalarLeft.output.dcState);
        EXPECT_EQ (rig.stereo[1].output.stages[3].ic2eq, rig.scalarRight.output.stages[3].ic2eq);
    }
}

INSTANTIATE_TEST_SUITE_P (Kernel,
                          StereoCircuitKernelBuilds,
                          ::testing::Values (KernelBuild { "Baseline", &StereoCircuitKernel::processBaseline, true },
                                             KernelBuild { "Fma", &StereoCircuitKernel::processFma,
                                                           velmora::FmaBuilds::available() }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });
