#pragma once

#include "lookandfeel/QX_TextButton.h"
#include "presets/PresetDialogs.h"
#include "presets/PresetLibrary.h"
#include "presets/QX_PresetMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

class StompkinAudioProcessor;

namespace velmora
{

/** The bar above the pedal: the preset menu between the previous and next
    buttons, save and delete on the right, reload and randomise on the left,
    and before them a toggle for every parameter the table puts in the bar
    (HQ). A transparent layer the size of the window. */
class PresetBar : public juce::Component,
                  private juce::ComboBox::Listener,
                  private juce::Button::Listener
{
public:
    PresetBar (StompkinAudioProcessor& processor, PresetDialogs& dialogs, juce::LookAndFeel& look);
    ~PresetBar() override;

    void resized() override;

    /** Points the menu at the processor's preset again (an editor that
        opens, a host that restored a project) and shows its mark. */
    void syncPresetMenu();
    /** The user changed the sound: the preset is modified. */
    void markModified();
    /** Shows a parameter's value again on its toggle, if it has one. */
    void follow (int parameterIndex);

    /** The bar's controls in the order the eye reads them, left to right. */
    std::vector<juce::Component*> controls() const;
    /** The toggle of a parameter the table puts in the bar. */
    QX_TextButton& toggle (int parameterIndex) const { return *toggles.at (parameterIndex); }

    QX_PresetMenu presetMenu;
    PresetLibrary presetLibrary;
    std::unique_ptr<QX_TextButton> prevButton, nextButton, saveButton, delButton, randButton, resetButton;
    juce::String presetName; // the name the menu was last pointed at
    juce::Random random;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    std::unique_ptr<QX_TextButton> makeButton (const juce::String& name, const juce::String& text, const juce::String& help,
                                               float fontHeight, bool bold = false);
    void setToggledParameter (int parameterIndex, bool on);

    StompkinAudioProcessor& processor;
    std::map<int, std::unique_ptr<QX_TextButton>> toggles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};

} // namespace velmora
