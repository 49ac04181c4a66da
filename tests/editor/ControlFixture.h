#pragma once

#include "editor/EditorTestSupport.h"
#include "editor/SliderParameterBridge.h"
#include "lookandfeel/pluginLookAndFeel.h"
#include "settings/FileTestSupport.h"
#include "shell/StompkinAudioProcessor.h"

#include <gtest/gtest.h>

namespace testing_support
{

/** What the host hears from the plug-in: gestures and values, in order. */
struct HostEvents : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        events.push_back ("value " + juce::String (index) + " " + juce::String (value, 4));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ("begin " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ("end " + juce::String (index));
    }

    int values() const
    {
        return (int) std::count_if (events.begin(), events.end(), [] (const juce::String& e) { return e.startsWith ("value"); });
    }

    std::vector<juce::String> events;
};

/** A processor with its own data folder and a design-sized window in the
    editor's themed look-and-feel, in which a test places its controls. */
class ControlFixture : public ::testing::Test
{
protected:
    ControlFixture()
    {
        look.applyEditorTheme();
        window.setLookAndFeel (&look);
        window.setBounds (0, 0, 1400, 1080);
        processor.addListener (&host);
        closeOpenMenus();
    }

    ~ControlFixture() override
    {
        closeOpenMenus();
        processor.removeListener (&host);
        window.setLookAndFeel (nullptr);
    }

    ScopedDataHome home; // before the processor, so its settings point into it
    StompkinAudioProcessor processor;
    velmora::pluginLookAndFeel look;
    juce::Component window;
    velmora::SliderParameterBridge bridge;
    HostEvents host;
};

} // namespace testing_support
