/*
 * Encodes a render's output through a writer that writes into a StagedFile; the rename over the
 * destination happens in commit. The calls run open, then write for each block, then finish, then
 * commit. finish destroys the writer so it completes the header before the staged file's health is
 * checked.
 */
#include "render/AudioOutputFile.h"

namespace velmora
{

AudioOutputFile::AudioOutputFile (const juce::File& destinationFile) : destination (destinationFile), staged (destinationFile)
{
    formats.registerBasicFormats();
}

bool AudioOutputFile::isSupported (const juce::File& file)
{
    return juce::StringArray { ".wav", ".aif", ".aiff", ".flac" }.contains (file.getFileExtension().toLowerCase());
}

bool AudioOutputFile::open (double sampleRate, int numChannels, bool floatSamples, juce::String& error)
{
    // The extension whitelist comes first, so no format registered beyond WAV, AIFF and FLAC is
    // ever picked.
    auto* format = isSupported (destination) ? formats.findFormatForFileExtension (destination.getFileExtension()) : nullptr;
    if (format == nullptr)
    {
        error = "unsupported output format \"" + destination.getFileExtension() + "\" (use .wav, .aiff or .flac)";
        return false;
    }

    auto stream = staged.open (error);
    if (stream == nullptr)
        return false;

    writer.reset (format->createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, floatSamples ? 32 : 24, {}, 0));
    if (writer == nullptr)
    {
        error = "cannot encode " + format->getFormatName() + " at " + juce::String (sampleRate) + " Hz";
        // The staged stream is still owned here, so returning releases it.
        return false;
    }
    stream.release(); // the writer owns it now
    return true;
}

bool AudioOutputFile::write (const juce::AudioBuffer<float>& block, juce::String& error)
{
    const bool written = writer->writeFromAudioSampleBuffer (block, 0, block.getNumSamples());
    // A failure the staged file reports takes precedence over the writer's own result, and its
    // message is kept.
    if (! staged.isHealthy (error))
        return false;
    if (! written)
        error = "failed while writing " + destination.getFullPathName();
    return written;
}

bool AudioOutputFile::finish (juce::String& error)
{
    writer.reset();
    return staged.isHealthy (error);
}

bool AudioOutputFile::commit (juce::String& error)
{
    return staged.commit (error);
}

} // namespace velmora
