// The FMA build of the lane gate (see FmaBuilds): on x86-64 compiled with
// AVX2 and FMA enabled and run only on processors that have them (NoiseGate
// asks); on 64-bit ARM the build that always runs. Nothing else may be
// compiled here: a shared inline function built for AVX2 could be the copy
// the linker keeps for every caller.
#include "dsp/FusedMultiplyAdd.h"
#include "dsp/NoiseGateLanes.h"

namespace velmora
{

namespace
{
/** The envelope's rise is a product of two floats plus a float, so one
    fused multiply-add rounds the exact sum once where the scalar gate rounds
    it to double and then to float. The two differ only when the double
    falls exactly halfway between two floats; the twice-rounded value is
    formed as well and replaces the fused one when their bits differ. The
    recursion runs on the short fused path and the branch, almost never
    taken, settles the check beside it. */
struct Fma
{
    [[gnu::always_inline]] static simde__m128 envelope (simde__m128 above, simde__m128 riseRest, simde__m128 held) noexcept
    {
        const simde__m128 fused = fusedMultiplyAddInstruction (above, riseRest, held);
        const simde__m128 exact = envelopeRoundedTwice (above, riseRest, held);
        const simde__m128i same = simde_mm_cmpeq_epi32 (simde_mm_castps_si128 (fused), simde_mm_castps_si128 (exact));
        if ((simde_mm_movemask_ps (simde_mm_castsi128_ps (same)) & 3) != 3) [[unlikely]]
            return exact;
        return fused;
    }
};
} // namespace

float NoiseGate::envelopeStepFma (float above, float riseRest, float held) noexcept
{
    return simde_mm_cvtss_f32 (Fma::envelope (simde_mm_set1_ps (above), simde_mm_set1_ps (riseRest), simde_mm_set1_ps (held)));
}

void NoiseGate::runLanesFma (const LaneWork& work) noexcept
{
    runGateLanes<Fma> (work);
}

} // namespace velmora
