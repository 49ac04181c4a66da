#include "editor/Pedal.h"

#include "editor/WindowLayout.h"
#include "editor/controls/LockMark.h"
#include "lookandfeel/EmbeddedResources.h"
#include "shell/ParameterTable.h"
#include "shell/StompkinAudioProcessor.h"

#include <algorithm>
#include <cstring>

namespace velmora
{

namespace
{
EmbeddedResources::Knob pictureNamed (const char* face)
{
    if (std::strcmp (face, "level") == 0)
        return EmbeddedResources::Knob::level;
    if (std::strcmp (face, "tone") == 0)
        return EmbeddedResources::Knob::tone;
    return EmbeddedResources::Knob::drive;
}
} // namespace

Pedal::Pedal (StompkinAudioProcessor& p, ParameterLocks& locks, SliderParameterBridge& bridge,
              juce::LookAndFeel& look, juce::Component& popupHost)
    : processor (p)
{
    setInterceptsMouseClicks (false, true);

    body.setName ("Plugin BG");
    body.picture = [] (int resolution) { return EmbeddedResources::image (EmbeddedResources::Picture::pedalBody, resolution); };
    body.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (body);

    for (int i = 0; i < ParameterTable::count; ++i)
        if (ParameterTable::spec (i).place.control == EditorControl::pedalKnob)
            createKnob (i, locks, bridge, look, popupHost);

    using Picture = EmbeddedResources::Picture;
    lamp = std::make_unique<QX_Animation> (
        FilmStrip (EmbeddedResources::image (Picture::lampStrip), 2, false, EmbeddedResources::image (Picture::lampStrip, 2)));
    lamp->setName ("lamp");
    lamp->addKeyListener (lamp.get());
    lamp->setOpaque (true);
    addAndMakeVisible (*lamp);

    for (int i = 0; i < ParameterTable::count; ++i)
        if (ParameterTable::spec (i).place.control == EditorControl::footswitch)
            createFootswitch (i, locks);
}

Pedal::~Pedal()
{
    for (auto& [index, knob] : knobs)
        knob->setLookAndFeel (nullptr);
}

void Pedal::createKnob (int index, ParameterLocks& locks, SliderParameterBridge& bridge, juce::LookAndFeel& look,
                        juce::Component& popupHost)
{
    const auto& spec = ParameterTable::spec (index);
    auto& parameter = processor.parameter (index);
    const auto picture = pictureNamed (spec.place.face);
    auto knob = std::make_unique<FilmStripKnob> (
        FilmStrip (EmbeddedResources::knobStrip (picture, 1), &EmbeddedResources::knobStrip (picture, 2)), &parameter, &locks);
    addAndMakeVisible (*knob);
    knob->setName (juce::String ("dist") + juce::String (spec.place.face).substring (0, 1).toUpperCase()
                   + juce::String (spec.place.face).substring (1) + "Slider");
    knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob->setRange (0.0, 1.0, 0.0);
    knob->setTextValueSuffix ({});
    knob->setDoubleClickReturnValue (true, parameter.range.convertTo0to1 (spec.resetValue), juce::ModifierKeys::altModifier);
    knob->setLookAndFeel (&look);
    knob->knobArea = knobRing().toNearestInt();
    knob->setupPopups (&popupHost);
    knob->menuEnabled = true;
    knob->setOpaque (true);
    bridge.bind (*knob, &parameter);
    knob->setValue (parameter.getValue(), juce::dontSendNotification);
    knobs[index] = std::move (knob);
}

void Pedal::createFootswitch (int index, ParameterLocks& locks)
{
    using Picture = EmbeddedResources::Picture;
    footswitchParameter = index;
    footswitch = std::make_unique<QX_ImageButton> ("footswitch", &processor.parameter (index), &locks);
    footswitch->setImages (true, true, true, EmbeddedResources::image (Picture::footswitchNormal), 1.0f,
                           juce::Colours::transparentBlack, juce::Image(), 1.0f, juce::Colours::transparentBlack,
                           EmbeddedResources::image (Picture::footswitchPressed), 1.0f,
                           juce::Colours::transparentBlack, 0.0f);
    footswitch->setSharperImages (EmbeddedResources::image (Picture::footswitchNormal, 2),
                                  EmbeddedResources::image (Picture::footswitchPressed, 2));
    footswitch->addListener (this);
    footswitch->setClickingTogglesState (false);
    footswitch->setOpaque (true);
    addAndMakeVisible (*footswitch);
}

FilmStripKnob& Pedal::knob (int parameterIndex) const
{
    return *knobs.at (parameterIndex);
}

std::vector<juce::Component*> Pedal::controls() const
{
    std::vector<std::pair<int, juce::Component*>> byPlace;
    for (const auto& [index, knob] : knobs)
        byPlace.emplace_back (ParameterTable::spec (index).place.x, knob.get());
    std::sort (byPlace.begin(), byPlace.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<juce::Component*> list;
    for (const auto& entry : byPlace)
        list.push_back (entry.second);
    if (footswitch != nullptr)
        list.push_back (footswitch.get());
    return list;
}

void Pedal::resized()
{
    body.scale = 1.0f;
    body.setSize (EmbeddedResources::pedalBodyWidth, EmbeddedResources::pedalBodyHeight);
    body.setCentrePosition (getLocalBounds().getCentre());
    body.repaint();

    for (const auto& [index, knob] : knobs)
    {
        const auto& place = ParameterTable::spec (index).place;
        knob->setBounds (place.x, place.y, EmbeddedResources::knobFrameWidth, EmbeddedResources::knobFrameHeight);
    }

    lamp->setBounds (WindowLayout::lamp);
    if (footswitch != nullptr)
    {
        const auto& place = ParameterTable::spec (footswitchParameter).place;
        footswitch->setBounds (WindowLayout::footswitchSize.withPosition (place.x, place.y));
    }
}

juce::Rectangle<float> Pedal::knobRing()
{
    return juce::Rectangle<float> (176.0f, 176.0f).withCentre ({ EmbeddedResources::knobAxisX, EmbeddedResources::knobAxisY });
}

void Pedal::paintOverChildren (juce::Graphics& g)
{
    // A locked knob carries a padlock on its cap, which stays still while the knob turns.
    for (const auto& [index, knob] : knobs)
        if (knob->contextMenu.isLocked())
            LockMark::draw (g, knob->getPosition().toFloat().translated (EmbeddedResources::knobAxisX, EmbeddedResources::knobAxisY),
                            lockMarkHeight);
}

void Pedal::follow (int parameterIndex)
{
    if (hasKnob (parameterIndex))
        knob (parameterIndex).setValue (processor.parameter (parameterIndex).getValue(), juce::dontSendNotification);
    if (parameterIndex == footswitchParameter)
    {
        showLamp (processor.isHostBypassed());
        footswitch->setDescription (processor.parameter (parameterIndex).getValue() >= 0.5f ? "On" : "Bypassed");
    }
}

void Pedal::showLamp (bool hostBypassed)
{
    // The lamp shows whether the pedal is heard: the host's bypass puts it out as the footswitch does.
    const auto power = footswitchParameter >= 0 ? processor.parameter (footswitchParameter).getValue() : 1.0f;
    lamp->setValue (hostBypassed ? 1.0 : 1.0 - power, juce::dontSendNotification);
}

void Pedal::buttonClicked (juce::Button* button)
{
    if (button == footswitch.get())
        toggleFootswitch();
}

void Pedal::toggleFootswitch()
{
    auto& power = processor.parameter (footswitchParameter);
    const auto newValue = power.getValue() > 0.5f ? 0.0f : 1.0f;
    power.beginChangeGesture();
    power.setValueNotifyingHost (newValue);
    power.endChangeGesture();
    if (onUserEdit)
        onUserEdit();
}

} // namespace velmora
