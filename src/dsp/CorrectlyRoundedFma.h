#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace velmora
{

/** a * b + c rounded once, as a fused multiply-add instruction does, on
    every platform. Where the build has the instruction, std::fma is it.
    Elsewhere std::fma for floats is the C library's, and MinGW-w64's rounds
    twice (to double, then to float), which glibc's does not: so it is made
    here. The product of two floats is exact in double and the sum is exact
    as s + e (Knuth's two-sum); rounding s to odd before rounding it to float
    makes the two roundings one (Boldo and Melquiond). */
[[gnu::always_inline]] inline float correctlyRoundedFma (float a, float b, float c) noexcept
{
   #if defined(__FMA__) || defined(__aarch64__) || defined(_M_ARM64)
    return std::fma (a, b, c);
   #else
    const double p = (double) a * (double) b;
    const double sum = p + (double) c;
    const double bPart = sum - p;
    const double error = (p - (sum - bPart)) + ((double) c - bPart);
    auto bits = std::bit_cast<std::uint64_t> (sum);
    if (error != 0.0 && (bits & 1u) == 0 && std::isfinite (sum))
        bits += (error > 0.0) == (sum > 0.0) ? 1 : std::uint64_t (-1); // one step toward the exact sum
    return (float) std::bit_cast<double> (bits);
   #endif
}

} // namespace velmora
