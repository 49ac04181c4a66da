#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace velmora
{

/** The input of a render, read block by block so a file of any length takes
    the same little memory. Of a WAV or AIFF file only the format and the
    audio are read (see WavLayout, AiffLayout); one whose data chunk claims
    more audio than the file holds is read as far as the file goes, with a
    warning. Only a regular file is opened: a FIFO or a device could keep
    the render waiting for ever. */
class AudioInputFile
{
public:
    AudioInputFile();
    ~AudioInputFile();

    /** False, with a one-line reason, when the file is no mono or stereo
        WAV, AIFF or FLAC file with audio in it, at a rate the plug-in supports. */
    bool open (const juce::File& file, juce::String& error);

    juce::int64 length() const { return frames; }
    int numChannels() const;
    double sampleRate() const;
    /** Empty, or what was wrong with the file but could be read around. */
    const juce::String& warning() const { return lengthWarning; }

    /** Fills the first numSamples samples of the block with the next frames. */
    bool readNext (juce::AudioBuffer<float>& block, int numSamples);

private:
    /** Hands JUCE's reader of the format the file's audio behind a fresh header (see AudioCoreStream). */
    template <typename Layout>
    bool openCore (std::unique_ptr<juce::FileInputStream> stream, juce::AudioFormat& format, juce::String& error);

    juce::AudioFormatManager formats;
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::int64 frames = 0;
    juce::int64 position = 0;
    juce::String lengthWarning;
};

} // namespace velmora
