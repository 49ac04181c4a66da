#pragma once

#include <cstddef>
#include <vector>

namespace velmora
{

/** Holds the unprocessed input so it can be lined up with the oversampled
    wet signal, read at a fractional delay with linear interpolation. */
class DryDelayLine
{
public:
    /** Reserves room for the longest line any rate will need. Not real-time. */
    void reserve (int maximumSize);

    /** 10 ms of the processing rate, cleared; never allocates within the reserve. */
    void configure (double processingRate) noexcept;

    /** The sample written latency samples before the next write, interpolated;
        since it is read before the current sample is written, the delay is latency + 1. */
    float read (float latency) const noexcept;

    void write (float value) noexcept
    {
        // writeIndex stays within [0, size], so this is writeIndex %= size.
        if (writeIndex >= size)
            writeIndex = 0;
        samples[(std::size_t) writeIndex] = value;
        writeIndex += 1;
    }

    /** read (latency) into out[i], then write (in[i]), for each of the n samples in turn. */
    void readAndWriteBlock (const float* in, float* out, int n, float latency) noexcept;

    /** The same as write() for each of the n values in turn. */
    void writeBlock (const float* values, int n) noexcept;

    int size = 1;
    int writeIndex = 0;
    std::vector<float> samples = std::vector<float> (1, 0.0f);
};

} // namespace velmora
