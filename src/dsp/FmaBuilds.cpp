#include "dsp/FmaBuilds.h"

namespace velmora
{

namespace
{
bool processorRunsFmaBuilds() noexcept
{
#if STOMPKIN_FMA_BUILDS && (defined(__x86_64__) || defined(_M_X64))
    __builtin_cpu_init(); // asked before main() runs, so the CPU model may not be read in yet
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#elif STOMPKIN_FMA_BUILDS && defined(__aarch64__)
    return true; // every 64-bit ARM processor has NEON and its fused multiply-add
#else
    return false;
#endif
}

const bool runsFmaBuilds = processorRunsFmaBuilds();
} // namespace

bool FmaBuilds::available() noexcept
{
    return runsFmaBuilds;
}

const char* FmaBuilds::chosenName() noexcept
{
#if defined(__x86_64__) || defined(_M_X64)
    return runsFmaBuilds ? "AVX2+FMA" : "SSE2";
#elif defined(__aarch64__)
    return runsFmaBuilds ? "NEON+FMA" : "NEON";
#else
    return "portable C";
#endif
}

} // namespace velmora
