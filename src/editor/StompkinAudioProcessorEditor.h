#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class StompkinAudioProcessor;

/** The plug-in window. Until the image-based pedal editor lands it shows the
    parameters with JUCE's generic controls so the plug-in stays usable. */
class StompkinAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit StompkinAudioProcessorEditor (StompkinAudioProcessor& processor);
    ~StompkinAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::GenericAudioProcessorEditor controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StompkinAudioProcessorEditor)
};
