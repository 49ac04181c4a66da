#pragma once

#include "dsp/StateVariableFilter.h"

#include <array>
#include <cmath>

namespace velmora
{

/** The model's output stage for one channel: an eighth-order Butterworth
    lowpass as four state-variable stages, then a 10 Hz DC blocker. */
class OutputFilterChannel
{
public:
    /** Q of the four pole pairs of an eighth-order Butterworth lowpass. */
    static constexpr std::array<float, 4> stageQ { 0.50979558f, 0.60134489f, 0.89997622f, 2.5629154f };

    /** Sets every cutoff for rate x and clears the stages. The DC blocker's
        state is left alone: it carries over from one preparation to the next. */
    void configureOutputFilter (double x);

    /** The four stages in order, each output rounded to float. */
    double lowpass (double z) noexcept
    {
        for (auto& stage : stages)
            z = (double) stage.tick (z);
        return z;
    }

    float dcBlock (float z) noexcept
    {
        const float lp = (dcG * z + dcState) * dcH;
        dcState = 2.0f * lp - dcState;
        return z - lp;
    }

    /** Silences the stages and the DC blocker, keeping the configuration. */
    void clearState() noexcept
    {
        for (auto& stage : stages)
            stage.clearState();
        dcState = 0.0f;
    }

    bool hasFiniteState() const noexcept
    {
        for (const auto& stage : stages)
            if (! stage.hasFiniteState())
                return false;
        return std::isfinite (dcState);
    }

    std::array<StateVariableFilter, 4> stages;
    float dcG = 0.0f;
    float dcH = 1.0f;
    float dcState = 0.0f;
};

} // namespace velmora
