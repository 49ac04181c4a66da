#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

namespace velmora
{

/** Reading the input and writing the output of a render. The output goes to
    a temporary file beside its destination and replaces it only when
    complete, so a failed render never leaves a partial file. */
class AudioFiles
{
public:
    AudioFiles();

    struct Audio
    {
        juce::AudioBuffer<float> samples;
        double sampleRate = 0.0;
    };

    std::optional<Audio> read (const juce::File& file, juce::String& error);

    /** The output format for a file name, or null when it is not WAV, AIFF or FLAC. */
    juce::AudioFormat* formatFor (const juce::File& file);

    /** Writes 24-bit samples, or 32-bit float ones (WAV only). */
    bool write (const juce::File& file, const Audio& audio, bool floatSamples, juce::String& error);

private:
    juce::AudioFormatManager formats;
};

} // namespace velmora
