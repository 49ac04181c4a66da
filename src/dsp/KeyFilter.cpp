/*
 * Prewarps the key cutoff, at most 312 Hz, into g = tan(pi * fc / fs) and h = 1 / (1 + g).
 */
#include "dsp/KeyFilter.h"

#include <algorithm>
#include <cmath>

namespace velmora
{

void KeyFilter::configure (double hostRate)
{
    const double band = hostRate < 44100.0 ? 0.43 * hostRate : 19000.0;
    const double cutoff = std::min (band, keyCutoffHz);
    g = (float) std::tan (3.141592653589793 * cutoff / hostRate);
    h = 1.0f / (1.0f + g);
}

} // namespace velmora
