#include "dsp/OutputFilterChannel.h"

#include <cstddef>
#include <algorithm>
#include <cmath>

namespace velmora
{

void OutputFilterChannel::configureOutputFilter (double x)
{
    const double edge = x < 44100.0 ? 0.43 * x : 19000.0;
    const double lowpassCutoff = std::min (edge, 16000.0);

    for (std::size_t i = 0; i < stages.size(); ++i)
        stages[i].configureLowpass (x, lowpassCutoff, (double) stageQ[i], edge);

    dcG = (float) std::tan (3.141592653589793 * std::min (edge, 10.0) / x);
    dcH = 1.0f / (1.0f + dcG);
}

} // namespace velmora
