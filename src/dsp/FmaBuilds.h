#pragma once

namespace velmora
{

/** The second builds of the circuit kernel and the noise gate, which use a
    fused multiply-add instruction. On x86-64 (GCC or Clang) they are
    compiled for AVX2 and FMA and run where the processor has both; the
    plug-in itself stays baseline x86-64. On 64-bit ARM the instruction is
    part of the base set, so they are the builds that always run. Other
    processors run the baseline builds only. */
class FmaBuilds
{
public:
    /** True when this binary has those builds and the processor runs them;
        asked once, when the plug-in loads. */
    static bool available() noexcept;

    /** The instruction set the chosen builds run on, for reports. */
    static const char* chosenName() noexcept;
};

} // namespace velmora
