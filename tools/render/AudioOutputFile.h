#pragma once

#include "io/StagedFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace velmora
{

/** The output of a render, encoded block by block as its name says (WAV,
    AIFF or FLAC, 24 bit or, for a WAV, 32-bit float) into a staged file: the destination changes only
    when every byte, header included, has reached the disk. */
class AudioOutputFile
{
public:
    explicit AudioOutputFile (const juce::File& destination);

    /** True for the extensions written: .wav, .aif, .aiff and .flac. */
    static bool isSupported (const juce::File& file);

    bool open (double sampleRate, int numChannels, bool floatSamples, juce::String& error);
    bool write (const juce::AudioBuffer<float>& block, juce::String& error);

    /** Completes the file (the header, then the sync) and checks every write. */
    bool finish (juce::String& error);
    /** Renames the finished file over the destination. */
    bool commit (juce::String& error);

private:
    juce::File destination;
    juce::AudioFormatManager formats;
    StagedFile staged;
    std::unique_ptr<juce::AudioFormatWriter> writer; // after staged: it goes first, writing the header into it
};

} // namespace velmora
