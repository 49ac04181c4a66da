#include "dsp/CorrectlyRoundedFma.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

using velmora::correctlyRoundedFma;

// Sums whose double lands exactly halfway between two floats: rounding to
// double and then to float goes the wrong way (MinGW-w64's fmaf does), one
// rounding does not. The expected values are glibc's fmaf.
TEST (CorrectlyRoundedFma, RoundsOnceWhereTwoRoundingsGoTheOtherWay)
{
    struct Case { float a, b, c, expected; };
    for (const auto& t : { Case { 0.0035124735441058874f, 0.005046546924859285f, 0.015625f, 0x1.004a5ap-6f },
                           Case { 0.003880500327795744f, 0.00603961618617177f, 0.015625f, 0x1.00624ep-6f },
                           Case { 0.002928338246420026f, 0.007278297562152147f, 0.015625f, 0x1.005966p-6f },
                           Case { 0.0024231879506260157f, 0.006701697129756212f, 0.015625f, 0x1.00441ep-6f },
                           Case { -0.0035124735441058874f, 0.005046546924859285f, -0.015625f, -0x1.004a5ap-6f },
                           Case { 0.5f, 0.004f, 0.25f, 0.252f },
                           Case { 3.0f, 0.0f, -0.0f, 0.0f } })
    {
        const auto result = correctlyRoundedFma (t.a, t.b, t.c);
        EXPECT_EQ (std::bit_cast<std::uint32_t> (result), std::bit_cast<std::uint32_t> (t.expected))
            << t.a << " * " << t.b << " + " << t.c << " gave " << result;
    }
}

#ifdef __SIZEOF_FLOAT128__
// Against the exact sum: for operands of these sizes a quad-precision
// product and sum are exact, so rounding it to float is the one rounding.
TEST (CorrectlyRoundedFma, AgreesWithTheExactSumRoundedOnce)
{
    std::mt19937 random (11);
    std::uniform_real_distribution<float> operand (-2.0f, 2.0f);
    for (int i = 0; i < 1000000; ++i)
    {
        const float a = operand (random), b = operand (random), c = operand (random);
        const auto exact = (float) ((__float128) a * (__float128) b + (__float128) c);
        const auto result = correctlyRoundedFma (a, b, c);
        ASSERT_EQ (std::bit_cast<std::uint32_t> (result), std::bit_cast<std::uint32_t> (exact)) << a << " * " << b << " + " << c;
    }
}
#endif
