#pragma once

#include "shell/StompkinAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

/** Drives a StompkinAudioProcessor in-process the way a host would. */
struct ProcessorHarness
{
    explicit ProcessorHarness (double sampleRate = 48000.0, int blockSize = 128) : rate (sampleRate), block (blockSize) {}

    void set (const char* id, float value)
    {
        for (auto* p : processor.getParameters())
            if (auto* typed = dynamic_cast<velmora::QX_NewFloatParameter*> (p); typed->paramID == id)
                return typed->setValueNotifyingHost (value);
        ADD_FAILURE() << "no parameter " << id;
    }

    void prepare() { processor.prepareToPlay (rate, block); }

    /** Processes the whole buffer in host-sized blocks. */
    void process (juce::AudioBuffer<float>& buffer, const std::function<void (int)>& beforeBlock = {})
    {
        juce::MidiBuffer midi;
        for (int start = 0, index = 0; start < buffer.getNumSamples(); start += block, ++index)
        {
            if (beforeBlock)
                beforeBlock (index);
            const int length = std::min (block, buffer.getNumSamples() - start);
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
            processor.processBlock (view, midi);
        }
    }

    static juce::AudioBuffer<float> sine (double frequency, double sampleRate, int samples, float amplitude = 0.5f, int channels = 2)
    {
        juce::AudioBuffer<float> buffer (channels, samples);
        for (int c = 0; c < channels; ++c)
            for (int n = 0; n < samples; ++n)
                buffer.setSample (c, n, amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * n / sampleRate));
        return buffer;
    }

    double rate;
    int block;
    StompkinAudioProcessor processor;
};
