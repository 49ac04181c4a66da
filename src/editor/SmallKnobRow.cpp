#include "editor/SmallKnobRow.h"

#include "editor/WindowLayout.h"
#include "editor/controls/LockMark.h"
#include "lookandfeel/EditorColours.h"
#include "lookandfeel/EmbeddedResources.h"
#include "shell/ParameterTable.h"
#include "shell/StompkinAudioProcessor.h"

#include <algorithm>

namespace velmora
{

namespace
{
const juce::Colour knobBackground { 0xCCABA69E }; // cream darkened by 1 / 1.4, alpha 0xCC
} // namespace

SmallKnobRow::SmallKnobRow (StompkinAudioProcessor& p, ParameterLocks& locks, SliderParameterBridge& bridge,
                            juce::LookAndFeel& look, juce::Component& popupHost)
    : processor (p)
{
    setInterceptsMouseClicks (false, true);

    for (int i = 0; i < ParameterTable::count; ++i)
    {
        const auto& spec = ParameterTable::spec (i);
        if (spec.place.control != EditorControl::smallKnob)
            continue;

        auto& parameter = processor.parameter (i);
        const auto face = juce::String (spec.place.face);
        auto caption = std::make_unique<QX_ResizableLabel> (face.toLowerCase() + "Label", face);
        caption->setJustificationType (juce::Justification::centred);
        caption->setColour (juce::Label::textColourId, EditorColours::cream);
        addAndMakeVisible (*caption);

        auto knob = std::make_unique<QX_ColorKnob> (knobBackground, EditorColours::cream, &parameter, &locks);
        knob->setRange (0.0, 1.0, 0.0);
        knob->setDoubleClickReturnValue (true, parameter.range.convertTo0to1 (spec.resetValue), juce::ModifierKeys::altModifier);
        knob->menuEnabled = true;
        knob->setValue (parameter.getValue(), juce::dontSendNotification);
        knob->onValueDisplayChanged = [this] { refreshCaptions(); };
        addAndMakeVisible (*knob);
        knob->setUpValueEntry (&popupHost, EmbeddedResources::bold (24.0f), look);
        bridge.bind (*knob);

        entries[i] = { std::move (caption), std::move (knob) };
    }
}

SmallKnobRow::~SmallKnobRow() = default;

std::vector<juce::Component*> SmallKnobRow::controls() const
{
    std::vector<std::pair<int, juce::Component*>> byPlace;
    for (const auto& [index, entry] : entries)
        byPlace.emplace_back (ParameterTable::spec (index).place.x, entry.knob.get());
    std::sort (byPlace.begin(), byPlace.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<juce::Component*> list;
    for (const auto& entry : byPlace)
        list.push_back (entry.second);
    return list;
}

void SmallKnobRow::resized()
{
    using namespace WindowLayout;
    const auto captionFont = EmbeddedResources::regular (24.0f).withExtraKerningFactor (0.1f);
    for (const auto& [index, entry] : entries)
    {
        const auto& place = ParameterTable::spec (index).place;
        // Taller than its text, centred on the same line: at the small sizes the
        // readable floor makes the text taller than the design's 24 pixels.
        entry.caption->setBounds (juce::Rectangle<int> (place.x, place.y, captionWidth, captionHeight).expanded (0, captionRoom));
        entry.caption->setFont (captionFont);
        entry.knob->setBounds (place.x + captionWidth / 2 - 1 - smallKnobSize / 2, place.y + captionHeight + smallKnobGap,
                               smallKnobSize, smallKnobSize);
    }
}

void SmallKnobRow::paintOverChildren (juce::Graphics& g)
{
    // A locked knob carries a padlock to its right, inside its caption's width.
    for (const auto& [index, entry] : entries)
        if (entry.knob->contextMenu.isLocked())
        {
            const auto bounds = entry.knob->getBounds().toFloat();
            LockMark::draw (g, { bounds.getRight() + lockMarkGap + lockMarkHeight * 0.4f, bounds.getCentreY() }, lockMarkHeight);
        }
}

juce::String SmallKnobRow::captionValue (const QX_FloatParameterBase& parameter)
{
    const auto text = parameter.getText (parameter.getValue(), 2);
    const auto boost = parameter.unitSuffix == "dB" && text.getDoubleValue() > 0.0;
    return boost ? "+" + text : text;
}

void SmallKnobRow::follow (int parameterIndex)
{
    if (! hasKnob (parameterIndex))
        return;
    knob (parameterIndex).setValue (processor.parameter (parameterIndex).getValue(), juce::dontSendNotification);
    refreshCaptions();
}

void SmallKnobRow::refreshCaptions()
{
    for (const auto& [index, entry] : entries)
        entry.caption->setText (entry.knob->valueDisplay ? captionValue (*entry.knob->parameter)
                                                         : juce::String (ParameterTable::spec (index).place.face),
                                juce::dontSendNotification);
}

} // namespace velmora
