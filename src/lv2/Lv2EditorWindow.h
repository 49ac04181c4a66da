#pragma once

#include "lv2/Lv2PortWriter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <memory>
#include <optional>

namespace velmora
{

class Lv2Instance;

/** The plug-in's editor inside an LV2 host's window (an X11 child window).
    The host drives JUCE's message loop through its idle calls while the
    editor is open, and each idle call also writes the values the plug-in
    changed to the host's ports. */
class Lv2EditorWindow : private juce::Component,
                        private juce::ComponentListener
{
public:
    /** What the host hands the editor when it creates it. */
    struct HostSide
    {
        LV2UI_Write_Function write = nullptr;
        LV2UI_Controller controller = nullptr;
        LV2UI_Widget parent = nullptr;
        const LV2UI_Resize* resize = nullptr;
        const LV2_URID_Map* map = nullptr;
        std::optional<float> scaleFactor;
    };

    Lv2EditorWindow (Lv2Instance& instance, const HostSide& host, LV2UI_Widget* widget);
    ~Lv2EditorWindow() override;

    /** Deletes the window while JUCE's messages still run on the host's thread. */
    static void destroy (Lv2EditorWindow* window);

    /** The host's idle call, on its UI thread. */
    void idle();
    /** The host asks for a size. */
    int resizeFromHost (int width, int height);

    uint32_t getOptions (LV2_Options_Option* options);
    uint32_t setOptions (const LV2_Options_Option* options);

    /** The UI scale factor among the host's options, if it gives one. */
    static std::optional<float> scaleFactorIn (const LV2_Options_Option* options, const LV2_URID_Map* map);

private:
    void resized() override;
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override;

    juce::Rectangle<int> editorArea() const;
    void askHostToFitEditor();
    void applyScale();

    // Constructed first and destroyed last: JUCE's messages run on the
    // host's UI thread for as long as the editor exists.
    struct EventLoop;
    std::unique_ptr<EventLoop> eventLoop;

    Lv2Instance& instance;
    HostSide host;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    Lv2PortWriter portWriter;
    bool hostIsResizing = false;
};

} // namespace velmora
