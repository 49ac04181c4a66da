#include "dsp/SleepState.h"

#include <algorithm>

namespace velmora
{

void SleepState::configure (double hostRate) noexcept
{
    requiredSamples = std::max (1, (int) (quietSeconds * hostRate));
    wake();
}

void SleepState::afterProcessedBlock (int numSamples, bool inputSilent, float outputPeak, bool settled) noexcept
{
    if (! inputSilent || ! (outputPeak <= outputThreshold))
    {
        quietSamples = 0;
        return;
    }

    // Saturate rather than wrap on hours of quiet while sleep is switched off.
    quietSamples = std::min (quietSamples + numSamples, requiredSamples);
    asleep = settled && quietSamples >= requiredSamples;
}

} // namespace velmora
