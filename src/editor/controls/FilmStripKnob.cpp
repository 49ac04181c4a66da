#include "editor/controls/FilmStripKnob.h"

#include "editor/controls/KnobKeys.h"

#include <utility>

namespace velmora
{

FilmStripKnob::FilmStripKnob (FilmStrip strip, QX_FloatParameterBase* parameterToShow, ParameterLocks* locks)
    : filmStrip (std::move (strip)),
      parameter (parameterToShow),
      parameterIndex (parameterToShow != nullptr ? parameterToShow->getParameterIndex() : -1),
      contextMenu (parameterToShow, locks)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addAndMakeVisible (contextMenu);
    addKeyListener (this);
    setWantsKeyboardFocus (true);
    if (parameter != nullptr)
        setTitle (parameter->getName (64));
}

FilmStripKnob::~FilmStripKnob()
{
    stopTimer();
    removeKeyListener (this);
}

void FilmStripKnob::setupPopups (juce::Component* host)
{
    auto& lf = getLookAndFeel();
    const auto font = lf.getSliderPopupFont (*this);

    valuePopup = std::make_unique<KnobPopupDisplayComponent> (*this, font);
    valuePopup->setAlwaysOnTop (true);
    valuePopup->setAllowedPlacement (lf.getSliderPopupPlacement (*this));
    valuePopup->setLookAndFeel (&lf);
    valueEntry.setUp (host, font, lf);

    if (host != nullptr)
    {
        host->addChildComponent (*valuePopup);
    }
    else
    {
        valuePopup->addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
        valuePopup->setVisible (false);
    }
}

void FilmStripKnob::paint (juce::Graphics& g)
{
    filmStrip.drawFrame (g, currentFrame(), getLocalBounds());
}

//==============================================================================
bool FilmStripKnob::bubbleMayFollow() const
{
    return valuePopup != nullptr && ! isTimerRunning() && ! valueEntry.isOpen();
}

void FilmStripKnob::showBubble()
{
    valuePopup->refresh();
    valuePopup->setVisible (true);
}

void FilmStripKnob::hideBubble()
{
    if (valuePopup != nullptr)
        valuePopup->setVisible (false);
}

void FilmStripKnob::mouseEnter (const juce::MouseEvent& e)
{
    hovering = true;
    // Whatever a menu or a drag elsewhere left running, a pointer that
    // arrives always gets the bubble.
    if (valuePopup != nullptr && ! valueEntry.isOpen())
    {
        showBubble();
        startTimer (bubbleRefreshMs);
    }
    juce::Slider::mouseEnter (e);
}

void FilmStripKnob::mouseExit (const juce::MouseEvent& e)
{
    hovering = false;
    hideBubble();
    stopTimer();
    juce::Slider::mouseExit (e);
}

void FilmStripKnob::mouseDown (const juce::MouseEvent& e)
{
    // The live modifier state, as the user holds it now; the slider never sees a menu click.
    const auto mods = juce::ModifierKeys::getCurrentModifiers();
    if ((mods.isRightButtonDown() || mods.isCtrlDown()) && menuEnabled)
    {
        hideBubble();
        stopTimer();
        menuClick = true; // its release belongs to the menu
        contextMenu.showMenu();
        return;
    }

    if (mods.isLeftButtonDown() && bubbleMayFollow())
    {
        valuePopup->setVisible (true);
        startTimer (bubbleRefreshMs);
    }
    drag.begin (e.position);
    dragging = mods.isLeftButtonDown();
    juce::Slider::mouseDown (e);
}

void FilmStripKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (bubbleMayFollow())
    {
        valuePopup->setVisible (true);
        startTimer (bubbleRefreshMs);
    }
    if (! isEnabled())
        return;
    if (! dragging || ! KnobDrag::handles (e.mods))
        return juce::Slider::mouseDrag (e);

    const auto proportion = drag.follow (valueToProportionOfLength (getValue()), e.position, e.mods.isShiftDown());
    setValue (proportionOfLengthToValue (proportion), juce::sendNotificationSync);
}

bool FilmStripKnob::keyPressed (const juce::KeyPress& key)
{
    if (! KnobKeys::apply (*this, key))
        return juce::Component::keyPressed (key);

    if (valuePopup != nullptr && ! valueEntry.isOpen())
    {
        showBubble();
        keyBubbleTicksLeft = keyBubbleTicks;
        startTimer (bubbleRefreshMs);
    }
    return true;
}

void FilmStripKnob::mouseUp (const juce::MouseEvent& e)
{
    if (std::exchange (menuClick, false))
        return;
    if (bubbleMayFollow())
        startTimer (bubbleLingerMs);
    dragging = false;
    juce::Slider::mouseUp (e);
}

void FilmStripKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (bubbleMayFollow())
    {
        valuePopup->setVisible (true);
        startTimer (bubbleRefreshMs);
    }
    juce::Slider::mouseWheelMove (e, wheel);
}

void FilmStripKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isShiftDown())
    {
        hideBubble();
        stopTimer();
        valueEntry.open();
    }
    else if (isEnabled())
    {
        juce::Slider::mouseDoubleClick (e);
    }
}

void FilmStripKnob::timerCallback()
{
    if (valuePopup != nullptr)
        valuePopup->refresh();
    if (keyBubbleTicksLeft > 0 && --keyBubbleTicksLeft == 0 && ! hovering)
    {
        hideBubble();
        stopTimer();
    }
    valueEntry.close();
}

//==============================================================================
void FilmStripKnob::lookAndFeelChanged()
{
    // The slider's own handling also drops the text box that the NoTextBox
    // style leaves behind, which would otherwise take the keyboard focus.
    juce::Slider::lookAndFeelChanged();
    contextMenu.setLookAndFeel (&getLookAndFeel());
}

juce::String FilmStripKnob::getTextFromValue (double value)
{
    if (getNumDecimalPlacesToDisplay() >= 1 && parameter != nullptr)
        return parameter->getText ((float) value, 2);
    return juce::String (juce::roundToInt (value)) + getTextValueSuffix();
}

double FilmStripKnob::getValueFromText (const juce::String& text)
{
    return parameter != nullptr ? (double) parameter->getValueForText (text) : juce::Slider::getValueFromText (text);
}

} // namespace velmora
