/*
 * Keeps the dry input in a circular buffer whose live length is 10 ms of the processing rate:
 * reserve() allocates ahead of time, and configure() picks the length within that room and clears
 * it. Writes go in runs that wrap at size, and read() interpolates between two stored samples
 * behind the write position.
 */
#include "dsp/DryDelayLine.h"

#include <cstddef>
#include <algorithm>

namespace velmora
{

void DryDelayLine::reserve (int maximumSize)
{
    if ((int) samples.size() < maximumSize)
        samples.resize ((std::size_t) maximumSize, 0.0f);
}

void DryDelayLine::configure (double processingRate) noexcept
{
    // At 48 kHz this is 10 * 48000 * 0.001 = 480 samples, clamped to at least 1 and to the
    // reserved room so it never resizes the vector.
    size = std::clamp ((int) (10.0 * processingRate * 0.001), 1, (int) samples.size());
    std::fill (samples.begin(), samples.begin() + size, 0.0f);
    writeIndex = 0;
}

void DryDelayLine::writeBlock (const float* values, int n) noexcept
{
    for (int done = 0; done < n;)
    {
        if (writeIndex >= size)
            writeIndex = 0;
        // Copies as far as the end of the line, then wraps, leaving writeIndex where write()
        // would.
        const int run = std::min (n - done, size - writeIndex);
        std::copy (values + done, values + done + run, samples.begin() + writeIndex);
        writeIndex += run;
        done += run;
    }
}

float DryDelayLine::read (float latency) const noexcept
{
    const auto s = (float) size;
    float e = (float) writeIndex - latency;
    if (e >= s)
        e -= s;
    if (e < 0.0f)
        e += s;

    const int i = (int) e;
    const float frac = e - (float) i;

    auto wrap = [this] (int index)
    {
        while (index < 0)
            index += size;
        while (index >= size)
            index -= size;
        return index;
    };

    // Reads indices i - 1 and i, so latency 0 with frac 0 returns samples[writeIndex - 1], the
    // most recent write.
    return (1.0f - frac) * samples[(std::size_t) wrap (i - 1)] + frac * samples[(std::size_t) wrap (i)];
}

void DryDelayLine::readAndWriteBlock (const float* in, float* out, int n, float latency) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        out[i] = read (latency);
        write (in[i]);
    }
}

} // namespace velmora
