#include "editor/StompkinAudioProcessorEditor.h"

#include "shell/StompkinAudioProcessor.h"

namespace
{
constexpr int titleHeight = 48;
const juce::Colour cream { 0xFFF0E9DE };
const juce::Colour darkGrey { 0xFF3F3F3F };
} // namespace

StompkinAudioProcessorEditor::StompkinAudioProcessorEditor (StompkinAudioProcessor& p)
    : juce::AudioProcessorEditor (p), controls (p)
{
    addAndMakeVisible (controls);
    setSize (560, titleHeight + controls.getHeight());
}

StompkinAudioProcessorEditor::~StompkinAudioProcessorEditor() = default;

void StompkinAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (darkGrey);
    g.setColour (cream);
    g.setFont (juce::Font (24.0f, juce::Font::bold));
    g.drawText ("Stompkin", getLocalBounds().removeFromTop (titleHeight).reduced (16, 0),
                juce::Justification::centredLeft);
}

void StompkinAudioProcessorEditor::resized()
{
    controls.setBounds (getLocalBounds().withTrimmedTop (titleHeight));
}
