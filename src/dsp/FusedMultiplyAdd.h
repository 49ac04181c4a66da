#pragma once

// Only the FMA builds include this (StereoCircuitKernelFma.cpp,
// NoiseGateFma.cpp): it is compiled for a processor with a fused
// multiply-add instruction, or not at all.

#include <simde/x86/fma.h>

// SIMDe maps its fused multiply-add to the instruction on x86 (FMA) and on
// 64-bit ARM (NEON's vfma). Everywhere else it falls back to a multiply and
// an add, rounded twice: that would change the clipper tables' values, so
// such a build must fail here rather than sound different.
#if ! defined(SIMDE_X86_FMA_NATIVE) && ! (defined(SIMDE_ARM_NEON_A64V8_NATIVE) && defined(__ARM_FEATURE_FMA))
#error "the FMA builds need a fused multiply-add instruction (x86-64 with -mfma, or 64-bit ARM)"
#endif

namespace velmora
{
namespace
{
/** a * b + c in each lane, rounded once. */
[[gnu::always_inline]] inline simde__m128 fusedMultiplyAddInstruction (simde__m128 a, simde__m128 b, simde__m128 c) noexcept
{
    return simde_mm_fmadd_ps (a, b, c);
}
} // namespace
} // namespace velmora
