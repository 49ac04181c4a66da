// How long the editor takes to open and paint for the first time (first in a
// process, and again), how much memory its pictures take, and the slowest
// repaint of a knob swept through all its frames. One-shot figures, so this is
// a plain program; bench/run.sh runs it once per case and prints the figures
// next to their targets:
//   stompkin_editor_bench [WIDTH [SCALE]]   editor width (933 default, 1866 big),
//                                           screen pixels per editor pixel (2 on a 2x screen)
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

struct Case
{
    int width = 933;
    float screenScale = 1.0f;
};

/** Opens an editor at the case's size and paints it once, as a host's first frame would. */
double openAndPaintMs (StompkinAudioProcessor& processor, std::unique_ptr<StompkinAudioProcessorEditor>& editor,
                       const Case& c)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    processor.session().setLastEditorSize (c.width, juce::roundToInt (c.width / 1.2958333));
    editor = std::make_unique<StompkinAudioProcessorEditor> (processor);
    const auto frame = editor->createComponentSnapshot (editor->getLocalBounds(), false, c.screenScale);
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    return frame.isValid() ? elapsed : -1.0;
}

/** The slowest repaint of the Sustain knob's area while it turns through every frame. */
double worstKnobPaintMs (StompkinAudioProcessorEditor& editor, const Case& c)
{
    auto& knob = editor.window->pedal.knob (velmora::ParameterTable::dist);
    const auto area = editor.getLocalArea (&knob, knob.getLocalBounds());
    double worst = 0.0;
    for (int frame = 0; frame < 128; ++frame)
    {
        knob.setValue (frame / 127.0, juce::dontSendNotification);
        const auto start = juce::Time::getMillisecondCounterHiRes();
        editor.createComponentSnapshot (area, false, c.screenScale);
        worst = std::max (worst, juce::Time::getMillisecondCounterHiRes() - start);
    }
    return worst;
}
} // namespace

int main (int argc, char* argv[])
{
    Case c;
    if (argc > 1)
        c.width = std::atoi (argv[1]);
    if (argc > 2)
        c.screenScale = (float) std::atof (argv[2]);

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
        const auto first = openAndPaintMs (processor, editor, c);
        const auto withFirst = heapMiB();
        const auto widthOpened = editor->getWidth(); // less than asked where the screen is smaller
        const auto worstPaint = worstKnobPaintMs (*editor, c);
        editor.reset();
        const auto pictures = heapMiB() - before; // what stays decoded for every later editor

        std::vector<double> again;
        for (int i = 0; i < 15; ++i)
        {
            again.push_back (openAndPaintMs (processor, editor, c));
            editor.reset();
        }
        std::sort (again.begin(), again.end());

        const auto beforeSecond = heapMiB();
        openAndPaintMs (processor, editor, c);
        const auto withSecond = heapMiB();

        std::printf ("editor_width %d\n", widthOpened);
        std::printf ("editor_first_open_ms %.1f\n", first);
        std::printf ("editor_further_open_ms %.1f\n", again[again.size() / 2]);
        std::printf ("editor_first_memory_mib %.1f\n", withFirst - before);
        std::printf ("editor_shared_pictures_mib %.1f\n", pictures);
        std::printf ("editor_further_memory_mib %.1f\n", withSecond - beforeSecond);
        std::printf ("editor_worst_knob_paint_ms %.2f\n", worstPaint);
        editor.reset();
    }
    std::filesystem::remove_all (data);
    return 0;
}
