#pragma once

namespace velmora
{

/** Trapezoidal one-pole lowpass whose highpass complement keys the noise
    gate, so the gate listens to picking rather than to low fundamentals. */
class KeyFilter
{
public:
    static constexpr double keyCutoffHz = 312.0;

    void configure (double hostRate);

    float process (float x) noexcept
    {
        const float lp = (g * x + state) * h;
        state = 2.0f * lp - state;
        return x - lp;
    }

    float g = 0.0f;
    float h = 1.0f;
    float state = 0.0f;
};

} // namespace velmora
