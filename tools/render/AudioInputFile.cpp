#include "render/AudioInputFile.h"

#include "render/WavCoreStream.h"

namespace velmora
{

AudioInputFile::AudioInputFile()
{
    formats.registerBasicFormats();
}

AudioInputFile::~AudioInputFile() = default;

int AudioInputFile::numChannels() const
{
    return reader != nullptr ? (int) reader->numChannels : 0;
}

double AudioInputFile::sampleRate() const
{
    return reader != nullptr ? reader->sampleRate : 0.0;
}

bool AudioInputFile::openWav (std::unique_ptr<juce::FileInputStream> stream, juce::String& error)
{
    const auto layout = WavLayout::read (*stream, error);
    if (! layout)
        return false;

    if (layout->heldBytes < layout->claimedBytes)
        lengthWarning = "the input's data chunk claims " + juce::String (layout->claimedBytes) + " bytes but the file holds "
                      + juce::String (layout->heldBytes) + "; rendering those";

    reader.reset (juce::WavAudioFormat().createReaderFor (new WavCoreStream (std::move (stream), *layout), true));
    return true;
}

bool AudioInputFile::open (const juce::File& file, juce::String& error)
{
    auto stream = std::make_unique<juce::FileInputStream> (file);
    if (stream->openedOk() && WavLayout::isWav (*stream))
    {
        if (! openWav (std::move (stream), error))
            return false;
    }
    else
        reader.reset (formats.createReaderFor (file));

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
    numSamples = (int) std::min<juce::int64> (numSamples, frames - position);
    if (numSamples <= 0)
        return false;

    const bool ok = reader->read (&block, 0, numSamples, position, true, true);
    position += numSamples;
    return ok;
}

} // namespace velmora
