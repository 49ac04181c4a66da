#pragma once

#include "editor/SliderParameterBridge.h"
#include "editor/controls/FilmStripKnob.h"
#include "editor/controls/QX_Animation.h"
#include "editor/controls/QX_ImageButton.h"
#include "editor/controls/QX_ScaledImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

class StompkinAudioProcessor;

namespace velmora
{

/** The pedal: its body, a film-strip knob for every parameter the table puts
    on the pedal, the lamp and the footswitch; a locked knob shows a padlock. A transparent layer the size
    of the window; its controls sit at their design positions. */
class Pedal : public juce::Component,
              private juce::Button::Listener
{
public:
    /** `popupHost` shows the knobs' value bubbles and fields. */
    Pedal (StompkinAudioProcessor& processor, ParameterLocks& locks, SliderParameterBridge& bridge,
           juce::LookAndFeel& look, juce::Component& popupHost);
    ~Pedal() override;

    void resized() override;
    void paintOverChildren (juce::Graphics& g) override;

    static constexpr float lockMarkHeight = 26.0f; // design pixels

    /** The knob with its scale of dots, in its frame's coordinates: centred on
        the knob's axis, which the artwork puts left of and above the frame's middle. */
    static juce::Rectangle<float> knobRing();

    /** The pedal knob of a parameter; the table says which have one. */
    FilmStripKnob& knob (int parameterIndex) const;
    bool hasKnob (int parameterIndex) const { return knobs.count (parameterIndex) > 0; }

    /** Shows a parameter's value again; `heard` is false while the host bypasses the plug-in. */
    void follow (int parameterIndex);
    void showLamp (bool hostBypassed);

    /** Every control, knobs left to right and then the footswitch. */
    std::vector<juce::Component*> controls() const;

    /** Called when the user presses the footswitch (the preset is then modified). */
    std::function<void()> onUserEdit;

    QX_ScaledImage body;
    std::unique_ptr<QX_Animation> lamp;
    std::unique_ptr<QX_ImageButton> footswitch;

private:
    void buttonClicked (juce::Button*) override;
    void createKnob (int parameterIndex, ParameterLocks& locks, SliderParameterBridge& bridge,
                     juce::LookAndFeel& look, juce::Component& popupHost);
    void createFootswitch (int parameterIndex, ParameterLocks& locks);
    void toggleFootswitch();

    StompkinAudioProcessor& processor;
    std::map<int, std::unique_ptr<FilmStripKnob>> knobs;
    int footswitchParameter = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pedal)
};

} // namespace velmora
