#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace velmora
{

/** An audio file as JUCE's reader gets to see it: a fresh header, built by
    WavLayout or AiffLayout with only the format and the length of audio the
    file really holds, followed by that audio read from the file. No metadata
    chunk and no claimed length reaches the reader. */
class AudioCoreStream : public juce::InputStream
{
public:
    /** The audio is the dataBytes bytes of the file from dataStart on. */
    AudioCoreStream (std::unique_ptr<juce::InputStream> file, juce::MemoryBlock header, juce::int64 dataStart,
                     juce::int64 dataBytes);

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 newPosition) override;

private:
    std::unique_ptr<juce::InputStream> source;
    juce::MemoryBlock header;
    juce::int64 dataStart;
    juce::int64 dataBytes;
    juce::int64 position = 0;
};

} // namespace velmora
