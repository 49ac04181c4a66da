#include "editor/controls/KnobValueEntry.h"

#include "lookandfeel/ReadableText.h"

namespace velmora
{

KnobValueEntry::KnobValueEntry (juce::Slider& knobToEdit, QX_FloatParameterBase* parameterToSet)
    : knob (knobToEdit), parameter (parameterToSet)
{
}

KnobValueEntry::~KnobValueEntry()
{
    if (field != nullptr)
        field->setLookAndFeel (nullptr);
}

void KnobValueEntry::setUp (juce::Component* hostWindow, juce::Font font, juce::LookAndFeel& look)
{
    host = hostWindow;
    field = std::make_unique<KnobPopupEditorComponent> (host, knob, font);
    field->setLookAndFeel (&look);
    field->onReturnKey = [this] { apply(); };
    field->onEscapeKey = [this] { close(); };
    field->onFocusLost = [this] { close(); };
    if (host != nullptr)
        host->addChildComponent (*field);
}

void KnobValueEntry::open()
{
    if (field == nullptr)
        return;

    const auto text = knob.getTextFromValue (knob.getValue());
    const auto font = ReadableText::atLeastReadable (field->font, host);
    field->setFont (font);
    field->setText (text, false);
    const int width = font.getStringWidth (text) + fieldPadding;
    const int height = (int) (font.getHeight() * fieldHeightFactor);
    const auto topLeft = host != nullptr ? host->getLocalPoint (knob.getParentComponent(), knob.getPosition())
                                         : knob.getScreenPosition();
    field->setBounds (topLeft.x + knob.getWidth() / 2 - width / 2, (int) ((float) topLeft.y - 1.2f * (float) height),
                      width, height);
    field->setVisible (true);
    field->grabKeyboardFocus();
    field->selectAll(); // typing replaces the shown value, unit and all
}

void KnobValueEntry::close()
{
    if (field != nullptr)
        field->setVisible (false);
}

void KnobValueEntry::apply()
{
    // The parameter reads the text: a number (sign and exponent allowed) and
    // at most its unit, limited to the range; any other text reads as the
    // value it already has, and so changes nothing.
    const auto current = parameter != nullptr ? parameter->getValue() : (float) knob.getValue();
    const auto typed = parameter != nullptr ? parameter->getValueForText (field->getText()) : current;
    if (typed != current)
    {
        // One gesture on the parameter, just as a drag would make.
        const auto value = knob.snapValue ((double) typed, juce::Slider::notDragging);
        juce::Slider::ScopedDragNotification gesture (knob);
        knob.setValue (value, juce::sendNotificationSync);
    }
    close();
}

} // namespace velmora
