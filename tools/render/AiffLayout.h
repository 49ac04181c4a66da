#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace velmora
{

/** Where an AIFF (or AIFF-C) file keeps its format and its audio, found by
    walking its chunks. The renderer reads the "COMM" and "SSND" chunks and
    nothing else: JUCE's AIFF reader parses the metadata chunks too and
    allocates what their headers claim (an "INST" chunk claiming gigabytes
    in a file of a hundred bytes is enough). */
struct AiffLayout
{
    int channels = 0;
    int bitsPerSample = 0;
    double sampleRate = 0.0;
    int compression = 0;            // the AIFF-C compression type; 0 for big-endian integers
    juce::int64 dataStart = 0;      // file position of the first audio byte
    juce::int64 claimedBytes = 0;   // the audio the chunks claim, in whole frames
    juce::int64 heldBytes = 0;      // what the file holds of it, in whole frames

    /** True when the stream starts like an AIFF or AIFF-C file. */
    static bool isAiff (juce::InputStream& stream);

    /** The layout of a mono or stereo AIFF file at a rate the plug-in
        supports, in a sample format JUCE reads, or nothing with a one-line reason. */
    static std::optional<AiffLayout> read (juce::InputStream& stream, juce::String& error);

    /** The header JUCE's AIFF reader gets instead of the file's (see
        AudioCoreStream): a "COMM" chunk with this format, its rate written
        anew, then an "SSND" chunk of heldBytes of audio. */
    juce::MemoryBlock coreHeader() const;

    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
};

} // namespace velmora
