// Built with AVX2 and FMA enabled, and run only on processors that have them
// (NoiseGate asks). Nothing else may be compiled here: a shared inline
// function built for AVX2 could be the copy the linker keeps for every caller.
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
    [[gnu::always_inline]] static __m128 envelope (__m128 above, __m128 riseRest, __m128 held) noexcept
    {
        const __m128 fused = _mm_fmadd_ps (above, riseRest, held);
        const __m128 exact = envelopeRoundedTwice (above, riseRest, held);
        const __m128i same = _mm_cmpeq_epi32 (_mm_castps_si128 (fused), _mm_castps_si128 (exact));
        if ((_mm_movemask_ps (_mm_castsi128_ps (same)) & 3) != 3) [[unlikely]]
            return exact;
        return fused;
    }
};
} // namespace

float NoiseGate::envelopeStepFma (float above, float riseRest, float held) noexcept
{
    return _mm_cvtss_f32 (Fma::envelope (_mm_set1_ps (above), _mm_set1_ps (riseRest), _mm_set1_ps (held)));
}

void NoiseGate::runLanesFma (const LaneWork& work) noexcept
{
    runGateLanes<Fma> (work);
}

} // namespace velmora
