/*
 * Opens a render's input for streaming reads. WAV and AIFF files are recognised by their headers
 * and handed to JUCE's reader through an AudioCoreStream holding a rebuilt header and only the
 * audio the file holds. Any other file goes to the format manager directly. After open checks
 * channels, rate and length, readNext hands out consecutive blocks until frames is reached.
 */
#include "render/AudioInputFile.h"

#include "render/AiffLayout.h"
#include "render/AudioCoreStream.h"
#include "render/FileStatus.h"
#include "render/InputRate.h"
#include "render/WavLayout.h"

namespace velmora
{

AudioInputFile::AudioInputFile()
{
    formats.registerBasicFormats();
}

AudioInputFile::~AudioInputFile() = default;

int AudioInputFile::numChannels() const
{
    // Zero until open has made a reader.
    return reader != nullptr ? (int) reader->numChannels : 0;
}

double AudioInputFile::sampleRate() const
{
    return reader != nullptr ? reader->sampleRate : 0.0;
}

template <typename Layout>
bool AudioInputFile::openCore (std::unique_ptr<juce::FileInputStream> stream, juce::AudioFormat& format, juce::String& error)
{
    const auto layout = Layout::read (*stream, error);
    if (! layout)
        return false;

    // A file shorter than its chunks claim is still opened; the warning records both byte counts.
    if (layout->heldBytes < layout->claimedBytes)
        lengthWarning = "the input's data chunk claims " + juce::String (layout->claimedBytes) + " bytes but the file holds "
                      + juce::String (layout->heldBytes) + "; rendering those";

    // Once made, the reader owns the core stream; the true argument has the stream deleted if no
    // reader can be made.
    auto core = std::make_unique<AudioCoreStream> (std::move (stream), layout->coreHeader(), layout->dataStart, layout->heldBytes);
    reader.reset (format.createReaderFor (core.release(), true));
    // Returns true even when no reader was made; open catches a null reader next.
    return true;
}

bool AudioInputFile::open (const juce::File& file, juce::String& error)
{
    // Opening a FIFO waits for a writer; a device may never end.
    if (FileStatus::exists (file) && ! FileStatus::isRegular (file))
    {
        error = "the input " + file.getFullPathName() + " is not a regular file";
        return false;
    }

    // The layouts are tried first, so a WAV or AIFF file never reaches JUCE's own header parsing.
    auto stream = std::make_unique<juce::FileInputStream> (file);
    if (stream->openedOk() && WavLayout::isWav (*stream))
    {
        juce::WavAudioFormat wav;
        if (! openCore<WavLayout> (std::move (stream), wav, error))
            return false;
    }
    else if (stream->openedOk() && AiffLayout::isAiff (*stream))
    {
        juce::AiffAudioFormat aiff;
        if (! openCore<AiffLayout> (std::move (stream), aiff, error))
            return false;
    }
    else
    {
        // Closes this stream before the format manager opens the file itself.
        stream.reset();
        reader.reset (formats.createReaderFor (file));
    }

    if (reader == nullptr)
    {
        error = "cannot read " + file.getFullPathName() + " (not a readable WAV, AIFF or FLAC file)";
        return false;
    }

    if (reader->numChannels < 1 || reader->numChannels > 2)
    {
        error = "the input has " + juce::String (reader->numChannels) + " channels; only mono and stereo are supported";
        return false;
    }

    // WAV and AIFF rates are checked in their headers already; this is for FLAC.
    error = InputRate::problem (reader->sampleRate);
    if (error.isNotEmpty())
        return false;

    frames = reader->lengthInSamples;
    if (frames <= 0)
    {
        error = "the input " + file.getFullPathName() + " holds no audio";
        return false;
    }
    return true;
}

bool AudioInputFile::readNext (juce::AudioBuffer<float>& block, int numSamples)
{
    // Clamped to the frames left. Example: with 1000 frames at position 900 and a block of 256,
    // 100 frames are read and the next call returns false.
    numSamples = (int) std::min<juce::int64> (numSamples, frames - position);
    if (numSamples <= 0)
        return false;

    const bool ok = reader->read (&block, 0, numSamples, position, true, true);
    position += numSamples;
    return ok;
}

} // namespace velmora
