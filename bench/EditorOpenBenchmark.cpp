// How long the editor takes to open and paint for the first time at its default
// size (first in a process, and again), and how much memory it adds. One-shot
// figures, so this is a plain program; bench/run.sh prints them next to targets.
#include "editor/StompkinAudioProcessorEditor.h"
#include "newsfeed/NewsfeedService.h"
#include "shell/StompkinAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <vector>

namespace
{
double heapMiB()
{
    const auto info = mallinfo2(); // small blocks and the large ones malloc maps on their own
    return (double) (info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

/** Opens an editor and paints it once, as a host's first frame would. */
double openAndPaintMs (StompkinAudioProcessor& processor, std::unique_ptr<StompkinAudioProcessorEditor>& editor)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    editor = std::make_unique<StompkinAudioProcessorEditor> (processor);
    const auto frame = editor->createComponentSnapshot (editor->getLocalBounds(), false, 1.0f);
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    return frame.isValid() ? elapsed : -1.0;
}
} // namespace

int main()
{
    // A private, throw-away data folder, and no news requests.
    const auto data = std::filesystem::temp_directory_path() / ("stompkin-bench-" + std::to_string (getpid()));
    std::filesystem::create_directories (data);
    setenv ("XDG_DATA_HOME", data.c_str(), 1);
    velmora::NewsfeedService::setAllowedInThisProcess (false);

    juce::ScopedJuceInitialiser_GUI gui;
    {
        StompkinAudioProcessor processor;
        processor.prepareToPlay (48000.0, 128);
        std::unique_ptr<StompkinAudioProcessorEditor> editor;

        const auto before = heapMiB();
        const auto first = openAndPaintMs (processor, editor);
        const auto withFirst = heapMiB();
        editor.reset();
        const auto afterClose = heapMiB();

        std::vector<double> again;
        for (int i = 0; i < 15; ++i)
        {
            again.push_back (openAndPaintMs (processor, editor));
            editor.reset();
        }
        std::sort (again.begin(), again.end());

        const auto beforeSecond = heapMiB();
        openAndPaintMs (processor, editor);
        const auto withSecond = heapMiB();

        std::printf ("editor_first_open_ms %.1f\n", first);
        std::printf ("editor_further_open_ms %.1f\n", again[again.size() / 2]);
        std::printf ("editor_first_memory_mib %.1f\n", withFirst - before);
        std::printf ("editor_shared_pictures_mib %.1f\n", afterClose - before);
        std::printf ("editor_further_memory_mib %.1f\n", withSecond - beforeSecond);
        editor.reset();
    }
    std::filesystem::remove_all (data);
    return 0;
}
