#pragma once

#include "editor/EditorServices.h"
#include "editor/FocusRing.h"
#include "editor/LogoMenuBox.h"
#include "editor/ParameterWatcher.h"
#include "editor/Pedal.h"
#include "editor/PresetBar.h"
#include "editor/QX_NewAboutComponent.h"
#include "editor/SessionLocks.h"
#include "editor/SliderParameterBridge.h"
#include "editor/SmallKnobRow.h"
#include "editor/WindowLayout.h"
#include "lookandfeel/pluginLookAndFeel.h"
#include "newsfeed/QX_NewsFeedComponent.h"
#include "settings/QX_SettingsWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

class StompkinAudioProcessor;

namespace velmora
{

/** The whole pedal interface, laid out at 1400 x 1080 design pixels (the
    editor shows it scaled): the background, the logo menu, the version
    line, the news bell and the about overlay, around three parts — the
    pedal, the row of small knobs and the preset bar. The parameters'
    controls come from the parameter table; they follow the parameters as
    they change and set them with gestures. */
class QX_Plugin_Window : public juce::Component,
                         private juce::ComboBox::Listener,
                         private juce::ChangeListener
{
public:
    static constexpr int designWidth = WindowLayout::width;
    static constexpr int designHeight = WindowLayout::height;

    /** Without services, the platform's browser and dialogs are used. */
    explicit QX_Plugin_Window (StompkinAudioProcessor& processor, std::unique_ptr<EditorServices> services = nullptr);
    ~QX_Plugin_Window() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The editor's tick: values a host set on another thread, the lamp
        under the host's bypass, and the news hand-over. */
    void periodicUpdate();

    /** Refreshes the Size entries of the logo menu: which one the editor
        was asked for, and what each would get on the current screen. */
    void showSizeChoices (juce::Rectangle<int> wanted, juce::Rectangle<int> largest);

    StompkinAudioProcessor& processor;
    std::unique_ptr<EditorServices> services;
    std::unique_ptr<pluginLookAndFeel> lookAndFeel; // outlives every child that draws with it
    SessionLocks locks;
    SliderParameterBridge sliderBridge;
    QX_NewAboutComponent aboutOverlay;
    std::unique_ptr<QX_SettingsWindow> settingsWindow;
    std::unique_ptr<juce::Drawable> logo;
    LogoMenuBox logoMenu { "logoMenu" };
    juce::Label versionLabel { "pluginVersion" };
    Pedal pedal;
    SmallKnobRow smallKnobs;
    PresetBar presetBar;
    std::unique_ptr<QX_NewsFeedComponent> newsComponent;
    FocusRing focusRing { *this };

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void performLogoMenuAction (int id);
    void setUpKeyboardAccess();
    void follow (const std::vector<int>& changed);
    void deliverNews();
    void markNewsRead();

    ParameterWatcher watcher;
    bool newsShown = false;
    bool newsSaved = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_Plugin_Window)
};

} // namespace velmora
