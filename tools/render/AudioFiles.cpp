/*
 * Reads a whole audio file into memory and writes one through JUCE's basic formats. Reading checks
 * that the file exists, that a reader can be made, that it has one or two channels and that its
 * length fits an int, then fills a buffer. Writing encodes into a hidden sibling temporary, then
 * moves it over the destination, deleting the temporary on every failure.
 */
#include "render/AudioFiles.h"

namespace velmora
{

AudioFiles::AudioFiles()
{
    // Both read and formatFor look formats up in this manager.
    formats.registerBasicFormats();
}

std::optional<AudioFiles::Audio> AudioFiles::read (const juce::File& file, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "input file not found: " + file.getFullPathName();
        return std::nullopt;
    }

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
    {
        error = "cannot read " + file.getFullPathName() + " (not a readable WAV, AIFF or FLAC file)";
        return std::nullopt;
    }

    if (reader->numChannels < 1 || reader->numChannels > 2)
    {
        error = "the input has " + juce::String (reader->numChannels) + " channels; only mono and stereo are supported";
        return std::nullopt;
    }

    // The buffer is sized by an int, so a longer file is refused rather than cut short.
    if (reader->lengthInSamples <= 0 || reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        error = "the input is empty or too long";
        return std::nullopt;
    }

    Audio audio;
    audio.sampleRate = reader->sampleRate;
    audio.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    if (! reader->read (&audio.samples, 0, (int) reader->lengthInSamples, 0, true, true))
    {
        error = "failed to read the samples of " + file.getFullPathName();
        return std::nullopt;
    }
    return audio;
}

juce::AudioFormat* AudioFiles::formatFor (const juce::File& file)
{
    const auto extension = file.getFileExtension().toLowerCase();
    // Other formats the manager knows are refused as output.
    if (! juce::StringArray { ".wav", ".aif", ".aiff", ".flac" }.contains (extension))
        return nullptr;
    return formats.findFormatForFileExtension (extension);
}

bool AudioFiles::write (const juce::File& file, const Audio& audio, bool floatSamples, juce::String& error)
{
    auto* format = formatFor (file);
    if (format == nullptr)
    {
        error = "unsupported output format \"" + file.getFileExtension() + "\" (use .wav, .aiff or .flac)";
        return false;
    }

    // Example: out.wav is staged as .out.wav.partial in the same folder, so the final move stays
    // within one folder.
    const auto temporary = file.getSiblingFile ("." + file.getFileName() + ".partial");
    {
        auto stream = std::make_unique<juce::FileOutputStream> (temporary);
        // Truncating drops whatever an earlier temporary of the same name left behind.
        if (! stream->openedOk() || ! stream->setPosition (0) || ! stream->truncate().wasOk())
        {
            error = "cannot write " + file.getFullPathName();
            temporary.deleteFile();
            return false;
        }

        // Uses 24-bit samples, or 32 bits when floatSamples is set, with no metadata.
        std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (
            stream.get(), audio.sampleRate, (unsigned int) audio.samples.getNumChannels(), floatSamples ? 32 : 24, {}, 0));
        if (writer == nullptr)
        {
            error = "cannot encode " + format->getFormatName() + " at " + juce::String (audio.sampleRate) + " Hz";
            stream.reset();
            temporary.deleteFile();
            return false;
        }
        // Resetting the writer from here on also closes the temporary before it is deleted.
        stream.release(); // the writer owns the stream now

        if (! writer->writeFromAudioSampleBuffer (audio.samples, 0, audio.samples.getNumSamples()))
        {
            error = "failed while writing " + file.getFullPathName();
            writer.reset();
            temporary.deleteFile();
            return false;
        }
    }

    // The writer went out of scope above, flushing and closing the temporary before it is moved.
    if (! temporary.moveFileTo (file))
    {
        error = "cannot replace " + file.getFullPathName();
        temporary.deleteFile();
        return false;
    }
    return true;
}

} // namespace velmora
