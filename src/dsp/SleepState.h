#pragma once

namespace velmora
{

/** Decides when a silent instance may stop computing. Hosts keep calling
    plug-ins on empty tracks, and a settled model fed silence only repeats a
    residue far below anything audible, so after input and output have both
    been quiet for a while the driver writes silence instead of running it.
    The model's state is kept as it was, so a woken block carries on exactly
    where the model left off. */
class SleepState
{
public:
    static constexpr float inputThreshold = 1.0e-10f;  // -200 dBFS
    static constexpr float outputThreshold = 1.0e-7f;  // -140 dBFS, before the gate
    static constexpr double quietSeconds = 0.1;

    /** Sets how many host samples of quiet it takes to fall asleep, and wakes. */
    void configure (double hostRate) noexcept;

    void wake() noexcept
    {
        asleep = false;
        quietSamples = 0;
    }

    bool isAsleep() const noexcept { return asleep; }
    static bool isSilentInput (float peak) noexcept { return peak <= inputThreshold; }

    /** Counts a block that ran the full model; outputPeak is its peak before
        the gate. It falls asleep once input and output have stayed quiet long
        enough and settled reports that the rest of the state (fades, gate)
        will no longer move with silence. */
    void afterProcessedBlock (int numSamples, bool inputSilent, float outputPeak, bool settled) noexcept;

private:
    int requiredSamples = 4410;
    int quietSamples = 0;
    bool asleep = false;
};

} // namespace velmora
