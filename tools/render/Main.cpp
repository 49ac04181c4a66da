// stompkin-render: renders an audio file through the built Stompkin plug-in,
// loaded with JUCE's hosting exactly as a DAW loads it.
#include "render/AudioFiles.h"
#include "render/OfflineRender.h"
#include "render/RenderOptions.h"
#include "render/RenderSandbox.h"
#include "render/SignalPlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <unistd.h>

namespace
{
int fail (const juce::String& message)
{
    std::cerr << "stompkin-render: error: " << message << std::endl;
    return 1;
}

juce::String levelText (const juce::AudioBuffer<float>& b)
{
    float peak = 0.0f;
    double sum = 0.0;
    for (int c = 0; c < b.getNumChannels(); ++c)
    {
        peak = std::max (peak, b.getMagnitude (c, 0, b.getNumSamples()));
        const auto rms = b.getRMSLevel (c, 0, b.getNumSamples());
        sum += (double) rms * rms;
    }
    const auto rms = (float) std::sqrt (sum / std::max (1, b.getNumChannels()));
    return "peak " + juce::String (juce::Decibels::gainToDecibels (peak, -150.0f), 1) + " dBFS, RMS "
         + juce::String (juce::Decibels::gainToDecibels (rms, -150.0f), 1) + " dBFS";
}

/** A progress bar on a terminal, for renders longer than a few seconds. */
std::function<void (double)> progressBar (bool show)
{
    if (! show)
        return {};
    return [last = -1] (double fraction) mutable
    {
        const int percent = (int) (fraction * 100.0);
        if (percent == last)
            return;
        last = percent;
        const int filled = percent * 40 / 100;
        std::cerr << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (40 - filled), ' ') << "] " << percent << "%";
        if (percent >= 100)
            std::cerr << std::endl;
    };
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.contains ("--help") || args.contains ("-h"))
    {
        std::cout << velmora::RenderOptions::usage() << std::endl;
        return 0;
    }

    juce::String error;
    const auto options = velmora::RenderOptions::parse (args, error);
    if (! options)
    {
        std::cerr << "stompkin-render: error: " << error << "\n" << velmora::RenderOptions::usage() << std::endl;
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    velmora::AudioFiles files;

    if (files.formatFor (options->output) == nullptr)
        return fail ("unsupported output format \"" + options->output.getFileExtension() + "\" (use .wav, .aiff or .flac)");

    auto input = files.read (options->input, error);
    if (! input)
        return fail (error);

    velmora::RenderSandbox sandbox;
    if (! sandbox.isReady())
        return fail ("cannot create a temporary data folder for the plug-in");

    velmora::OfflineRender render (*options);
    if (! render.load (input->sampleRate, input->samples.getNumChannels(), error))
        return fail (error);

    const double seconds = input->samples.getNumSamples() / input->sampleRate;
    velmora::AudioFiles::Audio output { render.render (input->samples, progressBar (isatty (2) && seconds > 10.0)), input->sampleRate };

    if (! files.write (options->output, output, options->floatSamples, error))
        return fail (error);

    std::cout << "latency: " << render.latencySamples() << " samples ("
              << juce::String (1000.0 * render.latencySamples() / input->sampleRate, 2) << " ms), compensated\n"
              << "input:   " << levelText (input->samples) << "\n"
              << "output:  " << levelText (output.samples) << "\n"
              << "wrote:   " << options->output.getFullPathName() << std::endl;

    if (options->plot)
    {
        const auto title = "Stompkin  " + options->input.getFileName() + "  ->  " + options->output.getFileName();
        if (! velmora::SignalPlot::write (*options->plot, input->samples, output.samples, input->sampleRate, title))
            return fail ("cannot write the plot " + options->plot->getFullPathName());
        std::cout << "plot:    " << options->plot->getFullPathName() << std::endl;
    }
    return 0;
}
