#pragma once

namespace velmora
{

/** The parameter values as the driver reads them at a block start: the
    gains in decibels, everything else normalised (0..1). */
struct DriverParameters
{
    float power = 1.0f, dist = 0.5f, tonelo = 0.5f, level = 0.5f;
    float inputGainDb = 0.0f, outputGainDb = 0.0f;
    float mix = 1.0f, comp = 0.0f, hq = 0.0f;
};

} // namespace velmora
