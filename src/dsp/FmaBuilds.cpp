#include "dsp/FmaBuilds.h"

namespace velmora
{

namespace
{
bool processorRunsFmaBuilds() noexcept
{
#if STOMPKIN_FMA_BUILDS
    __builtin_cpu_init(); // asked before main() runs, so the CPU model may not be read in yet
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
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

} // namespace velmora
