// stompkin-render: renders an audio file through the built Stompkin plug-in,
// loaded with JUCE's hosting exactly as a DAW loads it.
#include "render/AudioInputFile.h"

#include "io/Utf8Text.h"
#include "render/AudioOutputFile.h"
#include "render/LevelMeter.h"
#include "render/OfflineRender.h"
#include "render/RenderOptions.h"
#include "render/RenderPathCheck.h"
#include "render/RenderSandbox.h"
#include "render/SignalPlot.h"
#include "render/SignalSummary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace
{
// Prints on stderr with the tool's prefix and returns 1, the exit status of a failed render;
// command-line errors exit with 2 from main instead.
int fail (const juce::String& message)
{
    std::cerr << "stompkin-render: error: " << message << std::endl;
    return 1;
}

void warn (const juce::String& message)
{
    std::cerr << "stompkin-render: warning: " << message << std::endl;
}

/** A progress bar on a terminal, for renders longer than a few seconds. */
std::function<void (double)> progressBar (bool show)
{
    if (! show)
        return {};
    // The lambda keeps the last percentage drawn, starting at -1 so that 0% is drawn once; further
    // calls within the same percent draw nothing.
    return [last = -1] (double fraction) mutable
    {
        const int percent = (int) (fraction * 100.0);
        if (percent == last)
            return;
        last = percent;
        // The bar has 40 cells: at 37% it fills 37 * 40 / 100 = 14 cells with '#' and pads 26 with
        // spaces, and the carriage return redraws it on the same line.
        const int filled = percent * 40 / 100;
        std::cerr << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (40 - filled), ' ') << "] " << percent << "%";
        // The newline at 100% leaves the finished bar on screen, so the summary starts on a fresh
        // line.
        if (percent >= 100)
            std::cerr << std::endl;
    };
}

/** Draws the plot into its staged file; it replaces the old plot only with the output. */
bool writePlot (velmora::StagedFile& staged, const velmora::RenderOptions& options, const velmora::SignalSummary& input,
                const velmora::SignalSummary& output, double sampleRate, juce::String& error)
{
    auto stream = staged.open (error);
    if (stream == nullptr)
        return false;

    const auto title = "Stompkin  " + options.input.getFileName() + "  ->  " + options.output.getFileName();
    const bool drawn = velmora::SignalPlot::write (*stream, input, output, sampleRate, title);
    // The stream is destroyed before isHealthy is asked, so the check sees the file as the
    // finished stream left it.
    stream.reset();
    if (! staged.isHealthy (error))
        return false;
    // A problem reported by the staged file takes precedence; the plot's own message is used only
    // when the file is healthy but drawing failed.
    if (! drawn)
        error = "cannot draw the plot " + options.plot->getFullPathName();
    return drawn;
}

/** Streams the input through the loaded plug-in into OUT (and the plot), then prints the summary. */
int renderInto (const velmora::RenderOptions& options, velmora::AudioInputFile& input, velmora::OfflineRender& render)
{
    juce::String error;
    velmora::AudioOutputFile output (options.output);
    if (! output.open (input.sampleRate(), input.numChannels(), options.floatSamples, error))
        return fail (error);

    // Levels for the summary, and what the plot shows, gathered as the audio passes.
    velmora::LevelMeter inputLevel, outputLevel;
    // The shapes exist only when a plot was asked for, and they are dereferenced only under
    // options.plot.
    std::optional<velmora::SignalSummary> inputShape, outputShape;
    if (options.plot)
    {
        inputShape.emplace (input.length(), velmora::SignalPlot::waveformColumns);
        outputShape.emplace (input.length(), velmora::SignalPlot::waveformColumns);
    }

    const auto readInput = [&] (juce::AudioBuffer<float>& block, int n)
    {
        if (! input.readNext (block, n))
            return false;
        // This view covers only the n frames just read, so any unfilled tail of the block stays
        // out of the meters and the plot.
        const juce::AudioBuffer<float> frames (block.getArrayOfWritePointers(), block.getNumChannels(), 0, n);
        inputLevel.add (frames);
        if (inputShape)
            inputShape->add (frames);
        return true;
    };
    const auto writeOutput = [&] (const juce::AudioBuffer<float>& block)
    {
        outputLevel.add (block);
        if (outputShape)
            outputShape->add (block);
        // The meters see each block before it is written; the error filled here is the first one
        // checked once render stops.
        return output.write (block, error);
    };

    // Example: 480000 frames at 48000 Hz last exactly 10 s, so they get no bar. A bar is drawn
    // only when stderr is a terminal and the input is longer than that.
    const double seconds = (double) input.length() / input.sampleRate();
    // The message is chosen in order: an output write error, then the render's own reason, else
    // the input read must have failed.
    if (! render.render (input.length(), readInput, writeOutput, progressBar (isatty (2) && seconds > 10.0)))
        return fail (error.isNotEmpty()                   ? error
                     : render.failureReason().isNotEmpty() ? render.failureReason()
                                                           : "failed to read the samples of " + options.input.getFullPathName());
    if (! output.finish (error))
        return fail (error);

    // Both files complete before either replaces anything.
    std::optional<velmora::StagedFile> plot;
    // The plot is drawn only after the audio file is finished, and nothing is committed until both
    // are complete.
    if (options.plot && ! writePlot (plot.emplace (*options.plot), options, *inputShape, *outputShape, input.sampleRate(), error))
        return fail (error);
    if (! output.commit (error) || (plot && ! plot->commit (error)))
        return fail (error);

    // Milliseconds are 1000 * samples / rate: 64 samples at 48000 Hz print as 1.33 ms.
    std::cout << "latency: " << render.latencySamples() << " samples ("
              << juce::String (1000.0 * render.latencySamples() / input.sampleRate(), 2) << " ms), compensated\n"
              << "input:   " << inputLevel.text() << "\n"
              << "output:  " << outputLevel.text() << "\n"
              << "wrote:   " << options.output.getFullPathName() << std::endl;
    if (options.plot)
        std::cout << "plot:    " << options.plot->getFullPathName() << std::endl;
    return 0;
}

// The output format and the paths are checked before the input is opened. The input is opened
// before the plug-in loads, because load needs its rate and channel count.
int renderFiles (const velmora::RenderOptions& options)
{
    juce::String error;
    if (! velmora::AudioOutputFile::isSupported (options.output))
        return fail ("unsupported output format \"" + options.output.getFileExtension() + "\" (use .wav, .aiff or .flac)");
    if (! velmora::RenderPathCheck::check (options, error))
        return fail (error);

    velmora::AudioInputFile input;
    if (! input.open (options.input, error))
        return fail (error);
    if (input.warning().isNotEmpty())
        warn (input.warning());

    // Declared before the render object, so it stays alive until the render is destroyed at the
    // end of this function.
    velmora::RenderSandbox sandbox;
    if (! sandbox.isReady())
        return fail ("cannot create a temporary data folder for the plug-in");

    velmora::OfflineRender render (options);
    if (! render.load (input.sampleRate(), input.numChannels(), error))
        return fail (error);
    for (const auto& warning : render.warnings())
        warn (warning);

    return renderInto (options, input, render);
}
} // namespace

int main (int argc, char* argv[])
{
   #ifdef SIGXFSZ
    // Past a file size limit a write should fail, so the render can say so and clean up.
    std::signal (SIGXFSZ, SIG_IGN);
   #endif

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (velmora::Utf8Text::fromCString (argv[i]));

    // Help is looked for anywhere among the arguments before parsing, so it prints the usage and
    // exits with 0 even next to invalid options.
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
        // Exit status 2 marks a command-line error, apart from the 1 of a failed render.
        return 2;
    }

    // Created only once the arguments parse. It sets up JUCE's message manager, whose loop
    // OfflineRender runs to settle host messages.
    juce::ScopedJuceInitialiser_GUI juce;
    return renderFiles (*options);
}
