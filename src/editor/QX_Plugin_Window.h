#pragma once

#include "editor/EditorServices.h"
#include "editor/FocusRing.h"
#include "editor/LogoMenuBox.h"
#include "editor/ParameterLockSync.h"
#include "editor/QX_NewAboutComponent.h"
#include "editor/SliderParameterBridge.h"
#include "editor/controls/FilmStripKnob.h"
#include "editor/controls/QX_Animation.h"
#include "editor/controls/QX_ColorKnob.h"
#include "editor/controls/QX_ImageButton.h"
#include "editor/controls/QX_ScaledImage.h"
#include "lookandfeel/EmbeddedResources.h"
#include "lookandfeel/QX_ResizableLabel.h"
#include "lookandfeel/QX_TextButton.h"
#include "lookandfeel/pluginLookAndFeel.h"
#include "newsfeed/QX_NewsFeedComponent.h"
#include "presets/PresetLibrary.h"
#include "presets/QX_PresetMenu.h"
#include "settings/QX_SettingsWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

class StompkinAudioProcessor;

namespace velmora
{

/** The whole pedal interface, laid out at 1400 x 1080 design pixels (the
    editor shows it scaled): background, pedal body with its knobs, lamp and
    footswitch, the small knobs, the preset bar, the logo menu, the version
    line, the news bell, and the about overlay. It wires every control to its
    parameter and keeps them in step on the editor's 50 ms tick. */
class QX_Plugin_Window : public juce::Component,
                         public juce::ComboBox::Listener,
                         public juce::Button::Listener
{
public:
    static constexpr int designWidth = 1400;
    static constexpr int designHeight = 1080;
    static constexpr juce::uint32 resyncWindowMs = 500;

    /** Without services, the platform's browser and dialogs are used. */
    explicit QX_Plugin_Window (StompkinAudioProcessor& processor, std::unique_ptr<EditorServices> services = nullptr);
    ~QX_Plugin_Window() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;

    /** The editor's 50 ms tick: preset menu re-sync, locks, news, then the
        controls follow the parameters. */
    void periodicUpdate();

    /** Refreshes the Size entries of the logo menu: which one the editor
        was asked for, and what each would get on the current screen. */
    void showSizeChoices (juce::Rectangle<int> wanted, juce::Rectangle<int> largest);

    StompkinAudioProcessor& processor;
    std::unique_ptr<EditorServices> services;
    std::unique_ptr<pluginLookAndFeel> lookAndFeel; // outlives every child that draws with it
    QX_ScaledImage pedalBody;
    bool resyncPending = false;
    QX_NewAboutComponent aboutOverlay;
    juce::Time buildTime;
    std::unique_ptr<QX_SettingsWindow> settingsWindow;
    std::unique_ptr<juce::Drawable> logo;
    LogoMenuBox logoMenu { "logoMenu" };
    std::unique_ptr<QX_TextButton> prevButton, nextButton, saveButton, delButton, randButton, resetButton, hqButton;
    QX_PresetMenu presetMenu;
    PresetLibrary presetLibrary;
    juce::Label versionLabel { "pluginVersion" };
    std::unique_ptr<FilmStripKnob> driveKnob, toneKnob, levelKnob;
    std::unique_ptr<QX_Animation> lamp;
    std::unique_ptr<QX_ImageButton> footswitch;
    QX_ResizableLabel inLabel { "inLabel", "IN" }, outLabel { "outLabel", "OUT" }, mixLabel { "mixLabel", "MIX" },
        gateLabel { "gateLabel", "GATE" };
    std::unique_ptr<QX_ColorKnob> inKnob, outKnob, mixKnob, gateKnob;
    juce::Array<FilmStripKnob*> filmStripKnobs;
    juce::Array<QX_ImageButton*> footswitchList;
    std::unique_ptr<QX_NewsFeedComponent> newsComponent;
    bool newsShown = false;
    bool newsSaved = false;
    juce::String presetName;
    juce::Random random;
    FocusRing focusRing { *this };

private:
    struct SmallKnob
    {
        QX_ColorKnob& knob;
        QX_ResizableLabel& caption;
        const char* name;
    };

    void createPresetBar();
    std::unique_ptr<QX_TextButton> makePresetBarButton (const juce::String& name, const juce::String& text,
                                                        const juce::String& help);
    void createPedal();
    std::unique_ptr<FilmStripKnob> makeFilmStripKnob (EmbeddedResources::Knob strip, QX_FloatParameterBase* parameter,
                                                      const juce::String& name);
    void createSmallKnobs();
    std::unique_ptr<QX_ColorKnob> makeSmallKnob (QX_ResizableLabel& caption, QX_FloatParameterBase* parameter,
                                                 double resetValue);
    std::array<SmallKnob, 4> smallKnobs();
    void layOutPresetBar();
    void layOutPedal();
    void layOutSmallKnobs();
    void setUpKeyboardAccess();

    void userStartedEditing();
    void toggleFootswitch();
    void performLogoMenuAction (int id);
    void syncPresetMenu();
    void deliverNews();
    void markNewsRead();
    void followParameters();

    SliderParameterBridge sliderBridge;
    ParameterLockSync locks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_Plugin_Window)
};

} // namespace velmora
