#pragma once

namespace velmora
{

/** The second builds of the circuit kernel and the noise gate, compiled for
    processors with AVX2 and FMA (x86-64 with GCC or Clang only). */
class FmaBuilds
{
public:
    /** True when this binary has those builds and the processor runs them;
        asked once, when the plug-in loads. */
    static bool available() noexcept;
};

} // namespace velmora
