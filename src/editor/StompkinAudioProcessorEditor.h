#pragma once

#include "editor/EditorBoundsConstrainer.h"
#include "editor/QX_Plugin_Window.h"
#include "editor/QX_ResizableCornerComponent.h"
#include "editor/RepaintWithoutVBlank.h"

#include <juce_audio_processors/juce_audio_processors.h>

class StompkinAudioProcessor;

/** The plug-in window the host shows: the pedal interface scaled from its
    1400 x 1080 design to the editor's width, an invisible resize corner, the
    size limits, and the 50 ms tick that keeps the controls in step.

    The editor always fits on the display it is on: a size asked for (by the
    Size menu, a stored setting, the host or the corner) that does not fit is
    shown at the largest size that does, while the size asked for is the one
    remembered, so the same project opens big again on a bigger screen. */
class StompkinAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public juce::Timer
{
public:
    static constexpr int tickMs = 50;
    static constexpr int cornerSize = 20;

    explicit StompkinAudioProcessorEditor (StompkinAudioProcessor& processor,
                                           std::unique_ptr<velmora::EditorServices> services = nullptr);
    ~StompkinAudioProcessorEditor() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void parentHierarchyChanged() override;
    void timerCallback() override;

    float windowScale() const;

    /** The largest editor size that fits on its display with the window
        around it, wherever the window is placed. */
    juce::Rectangle<int> largestOnScreen() const;

    /** The size last asked for, which may be larger than the one shown. */
    juce::Rectangle<int> wantedSize() const { return wanted; }

    StompkinAudioProcessor& processor;
    std::unique_ptr<velmora::QX_Plugin_Window> window;
    std::unique_ptr<velmora::QX_ResizableCornerComponent> corner;
    velmora::EditorBoundsConstrainer constrainer;

private:
    juce::BorderSize<int> chromeAround() const;
    juce::Rectangle<int> largestFromWhereItIs() const;
    bool fitToScreen();
    void layOut();
    void keepWindowOnScreen();

    juce::Rectangle<int> wanted;
    bool fitting = false;
    bool placementPending = false;
    velmora::RepaintWithoutVBlank repaintWithoutVBlank { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StompkinAudioProcessorEditor)
};
