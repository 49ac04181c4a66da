#pragma once

#include "editor/QX_Plugin_Window.h"
#include "editor/QX_ResizableCornerComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

class StompkinAudioProcessor;

/** The plug-in window the host shows: the pedal interface scaled from its
    1400 x 1080 design to the editor's width, an invisible resize corner, the
    size limits, and the 50 ms tick that keeps the controls in step. */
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
    void timerCallback() override;

    float windowScale() const;

    StompkinAudioProcessor& processor;
    std::unique_ptr<velmora::QX_Plugin_Window> window;
    std::unique_ptr<velmora::QX_ResizableCornerComponent> corner;
    juce::ComponentBoundsConstrainer constrainer;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StompkinAudioProcessorEditor)
};
