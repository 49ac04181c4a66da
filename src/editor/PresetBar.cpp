#include "editor/PresetBar.h"

#include "editor/WindowLayout.h"
#include "lookandfeel/EditorColours.h"
#include "lookandfeel/EmbeddedResources.h"
#include "shell/ParameterTable.h"
#include "shell/StompkinAudioProcessor.h"

namespace velmora
{

namespace
{
using namespace EditorColours;
const juce::Colour toggleOffText { 0x80F0E9DE };

juce::String glyph (juce::juce_wchar code) { return juce::String::charToString (code); }
} // namespace

PresetBar::PresetBar (StompkinAudioProcessor& p, PresetDialogs& dialogs, juce::LookAndFeel& look)
    : presetMenu (dialogs), presetLibrary (p, presetMenu, dialogs), processor (p)
{
    setInterceptsMouseClicks (false, true);
    random.setSeed ((juce::int64) juce::Time::getMillisecondCounter());

    presetLibrary.rescanPresets();
    addAndMakeVisible (presetMenu);
    presetMenu.addListener (this);
    presetMenu.onRestoreFactoryPresets = [this] { presetLibrary.restoreFactoryPresets(); };
    presetMenu.setLookAndFeel (&look);
    presetMenu.setColour (juce::ComboBox::textColourId, cream);
    syncPresetMenu();

    prevButton = makeButton ("prevButton", glyph (0xF0D9), "Previous Preset", 36.0f);
    nextButton = makeButton ("nextButton", glyph (0xF0DA), "Next Preset", 36.0f);
    saveButton = makeButton ("saveButton", glyph (0xF0C7), "Save Preset", 28.0f);
    delButton = makeButton ("delButton", glyph (0xF00D), "Delete Preset", 28.0f);
    randButton = makeButton ("randButton", glyph (0xF074), "Randomize", 24.0f);
    resetButton = makeButton ("resetButton", glyph (0xF01E), "Reset Preset", 24.0f);

    for (int i = 0; i < ParameterTable::count; ++i)
    {
        const auto& spec = ParameterTable::spec (i);
        if (spec.place.control != EditorControl::presetBarToggle)
            continue;

        auto button = makeButton (juce::String (spec.id).toLowerCase() + "Button", spec.place.face, spec.place.help, 24.0f, true);
        button->laf.setColour (juce::TextButton::textColourOnId, cream);
        button->laf.setColour (juce::TextButton::textColourOffId, toggleOffText);
        button->setToggleState (processor.parameter (i).getValue() >= 0.5f, juce::dontSendNotification);
        toggles[i] = std::move (button);
    }
}

PresetBar::~PresetBar()
{
    presetMenu.setLookAndFeel (nullptr);
}

std::unique_ptr<QX_TextButton> PresetBar::makeButton (const juce::String& name, const juce::String& text,
                                                      const juce::String& help, float fontHeight, bool bold)
{
    auto button = std::make_unique<QX_TextButton> (cream, cream);
    addAndMakeVisible (*button);
    button->setName (name);
    button->setButtonText (text);
    button->setClickingTogglesState (true);
    button->addListener (this);
    button->setHelp (help, this); // the bubble shows in this layer, which covers the window
    button->setTitle (help); // what a screen reader calls an icon
    button->laf.setColour (juce::BubbleComponent::backgroundColourId, darkTranslucent);
    button->laf.setColour (juce::BubbleComponent::outlineColourId, creamTranslucent);
    button->laf.setColour (juce::TooltipWindow::textColourId, creamTranslucent);
    button->laf.font = bold ? EmbeddedResources::bold (fontHeight) : EmbeddedResources::icons (fontHeight);
    return button;
}

std::vector<juce::Component*> PresetBar::controls() const
{
    std::vector<juce::Component*> list;
    for (const auto& [index, toggle] : toggles)
        list.push_back (toggle.get());
    for (auto* c : std::initializer_list<juce::Component*> { randButton.get(), resetButton.get(), prevButton.get(),
                                                             const_cast<QX_PresetMenu*> (&presetMenu), nextButton.get(),
                                                             saveButton.get(), delButton.get() })
        list.push_back (c);
    return list;
}

void PresetBar::resized()
{
    using namespace WindowLayout;
    presetMenu.setBounds (WindowLayout::presetMenu);
    const auto m = presetMenu.getBounds();
    const int s = barButton;

    prevButton->setBounds (m.getX() - s, m.getY(), s, s);
    nextButton->setBounds (m.getRight(), m.getY(), s, s);
    saveButton->setBounds (nextButton->getRight(), m.getY(), s, s);
    delButton->setBounds (saveButton->getRight(), m.getY(), s, s);
    resetButton->setBounds (prevButton->getX() - s, m.getY(), s, s);
    randButton->setBounds (resetButton->getX() - s, m.getY(), s, s);

    for (const auto& [index, toggle] : toggles)
    {
        const auto& place = ParameterTable::spec (index).place;
        toggle->setBounds (place.x, place.y, s, s);
    }
}

void PresetBar::syncPresetMenu()
{
    presetName = presetLibrary.syncPresetMenu();
}

void PresetBar::markModified()
{
    processor.session().setPresetModified (true);
    presetLibrary.markPresetModified (true);
}

void PresetBar::follow (int parameterIndex)
{
    if (const auto found = toggles.find (parameterIndex); found != toggles.end())
        found->second->setToggleState (processor.parameter (parameterIndex).getValue() >= 0.5f, juce::dontSendNotification);
}

void PresetBar::setToggledParameter (int parameterIndex, bool on)
{
    // A mode, not a sound edit: the preset stays unmodified. Still one
    // gesture, so hosts that record touch or latch automation record it.
    auto& parameter = processor.parameter (parameterIndex);
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (on ? 1.0f : 0.0f);
    parameter.endChangeGesture();
}

void PresetBar::buttonClicked (juce::Button* button)
{
    if (button == prevButton.get())
        presetLibrary.selectPreviousPreset();
    else if (button == nextButton.get())
        presetLibrary.selectNextPreset();
    else if (button == saveButton.get())
        presetLibrary.savePresetAs();
    else if (button == delButton.get())
        presetLibrary.deleteCurrentPreset();
    else if (button == randButton.get())
        presetLibrary.randomizeParameters (random);
    else if (button == resetButton.get())
        presetLibrary.reloadCurrentPreset();

    for (const auto& [index, toggle] : toggles)
        if (button == toggle.get())
            setToggledParameter (index, toggle->getToggleState());
}

void PresetBar::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &presetMenu && presetLibrary.loadSelectedPreset())
        presetName = processor.session().currentPresetName();
}

} // namespace velmora
