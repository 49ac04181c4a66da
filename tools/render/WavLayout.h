#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace velmora
{

/** Where a WAV (or RF64) file keeps its format and its audio, found by
    walking its chunks. The renderer reads these two and nothing else: JUCE's
    WAV reader parses every metadata chunk too, and hostile ones make it read
    past its buffers, allocate what a header claims (up to 4 GB) or build
    channel types that do not exist. */
struct WavLayout
{
    juce::MemoryBlock format;      // the body of the "fmt " chunk
    juce::int64 dataStart = 0;     // file position of the first audio byte
    juce::int64 claimedBytes = 0;  // what the data chunk says it holds
    juce::int64 heldBytes = 0;     // what the file holds of it

    /** True when the stream starts like a WAV or RF64 file. */
    static bool isWav (juce::InputStream& stream);

    /** The layout of a mono or stereo WAV file at a rate the plug-in
        supports, or nothing with a one-line reason. */
    static std::optional<WavLayout> read (juce::InputStream& stream, juce::String& error);

    /** The header JUCE's WAV reader gets instead of the file's (see
        AudioCoreStream): RF64 with only this format chunk and heldBytes of audio. */
    juce::MemoryBlock coreHeader() const;
};

} // namespace velmora
