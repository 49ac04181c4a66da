#pragma once

#include "render/WavLayout.h"

#include <memory>

namespace velmora
{

/** A WAV file as JUCE's reader gets to see it: a fresh RF64 header carrying
    only the file's format chunk and the length of audio the file really
    holds, followed by that audio read from the file. No metadata chunk and
    no claimed length reaches the reader. */
class WavCoreStream : public juce::InputStream
{
public:
    WavCoreStream (std::unique_ptr<juce::InputStream> file, const WavLayout& layout);

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 newPosition) override;

private:
    static juce::MemoryBlock headerFor (const WavLayout& layout);

    std::unique_ptr<juce::InputStream> source;
    juce::MemoryBlock header;
    juce::int64 dataStart;
    juce::int64 dataBytes;
    juce::int64 position = 0;
};

} // namespace velmora
