#include "editor/FocusRing.h"

#include "lookandfeel/EditorColours.h"

namespace velmora
{

namespace
{
constexpr float ringThickness = 3.0f;   // design pixels
constexpr float minimumOnScreen = 2.0f; // screen pixels, so the small size still shows it
} // namespace

FocusRing::FocusRing (juce::Component& windowToCover) : window (windowToCover)
{
    setInterceptsMouseClicks (false, false);
    setAccessible (false);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    window.addMouseListener (this, true);
}

FocusRing::~FocusRing()
{
    window.removeMouseListener (this);
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    for (const auto& t : tracked)
        t.control->removeKeyListener (this);
}

void FocusRing::track (juce::Component& control, juce::Rectangle<float> area, Shape shape)
{
    tracked.push_back ({ &control, area, shape });
    control.addKeyListener (this); // sees every key the control gets, before the control does
}

const FocusRing::Tracked* FocusRing::find (const juce::Component* control) const
{
    for (const auto& t : tracked)
        if (t.control == control)
            return &t;
    return nullptr;
}

void FocusRing::globalFocusChanged (juce::Component* component)
{
    // Focus that leaves for a menu, a dialog or another window changes
    // nothing, and when it comes back the ring is as it was: a button clicked
    // with the mouse stays without a ring after its dialog, one pressed with
    // the keyboard keeps it.
    if (find (component) == nullptr)
    {
        if (focused != nullptr)
            leftFrom = focused;
        update (nullptr, keyboardInUse);
        return;
    }
    const auto tabbing = juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::tabKey);
    if (focused == nullptr && component == leftFrom)
    {
        update (component, keyboardInUse || tabbing);
        return;
    }

    // The desktop tells us some time after the change (long after it, on a
    // busy or slow machine); the click remembered which control it focused.
    const auto byClick = component == focusedByClick.getComponent();
    update (component, keyboardInUse || ! byClick);
}

bool FocusRing::keyPressed (const juce::KeyPress&, juce::Component* origin)
{
    focusedByClick = nullptr;
    update (origin, true);
    return false; // the key still goes to the control
}

void FocusRing::mouseDown (const juce::MouseEvent&)
{
    // The click has moved the focus already, before its listeners hear of it.
    focusedByClick = juce::Component::getCurrentlyFocusedComponent();
    update (focused, false);
}

void FocusRing::update (juce::Component* newFocus, bool keyboard)
{
    const auto before = shownAround() != nullptr ? ringBounds() : juce::Rectangle<float>();
    focused = newFocus;
    keyboardInUse = keyboard;
    const auto after = shownAround() != nullptr ? ringBounds() : juce::Rectangle<float>();
    if (before != after)
    {
        repaint (before.getSmallestIntegerContainer().expanded (8));
        repaint (after.getSmallestIntegerContainer().expanded (8));
    }
}

juce::Rectangle<float> FocusRing::ringBounds() const
{
    const auto* t = find (focused);
    if (t == nullptr || ! t->control->isShowing())
        return {};
    return getLocalArea (t->control, t->area);
}

void FocusRing::paint (juce::Graphics& g)
{
    const auto* t = find (shownAround());
    const auto area = ringBounds();
    if (t == nullptr || area.isEmpty())
        return;

    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto thickness = juce::jmax (ringThickness, minimumOnScreen / scale);

    juce::Path ring;
    if (t->shape == Shape::circle)
        ring.addEllipse (area);
    else
        ring.addRoundedRectangle (area, 8.0f);

    // A dark halo under the cream line keeps it visible on the cream knob too.
    g.setColour (EditorColours::dark.withAlpha (0.6f));
    g.strokePath (ring, juce::PathStrokeType (thickness * 2.2f));
    g.setColour (EditorColours::cream);
    g.strokePath (ring, juce::PathStrokeType (thickness));
}

} // namespace velmora
