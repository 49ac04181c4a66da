#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace velmora
{

/** The ring that shows which control has the keyboard focus, drawn in the
    editor's cream over everything else in the window. It appears only while
    the keyboard is in use: a click hides it (a control clicked with the
    mouse takes the focus quietly, and gets it back quietly from a menu or
    dialog it opened), Tab or a knob key brings it back. It is
    a transparent overlay the size of the window that lets every click
    through. */
class FocusRing : public juce::Component,
                  private juce::FocusChangeListener,
                  private juce::KeyListener
{
public:
    enum class Shape { circle, roundedBox };

    /** Watches the focus of the whole desktop; `window` is the component the
        ring covers, whose clicks it watches. */
    explicit FocusRing (juce::Component& window);
    ~FocusRing() override;

    /** Draws the ring around `area` (in the control's coordinates) whenever
        the control has the focus. The control must outlive the ring. */
    void track (juce::Component& control, juce::Rectangle<float> area, Shape shape);

    /** The control the ring is drawn around now, or none. */
    juce::Component* shownAround() const { return keyboardInUse ? focused : nullptr; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;

    /** The focus changed to `component`; normally told by the desktop. */
    void globalFocusChanged (juce::Component* component) override;

private:
    struct Tracked
    {
        juce::Component* control;
        juce::Rectangle<float> area;
        Shape shape;
    };

    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    const Tracked* find (const juce::Component* control) const;
    juce::Rectangle<float> ringBounds() const;
    void update (juce::Component* newFocus, bool keyboard);

    juce::Component& window;
    std::vector<Tracked> tracked;
    juce::Component* focused = nullptr;
    juce::Component* leftFrom = nullptr; // the control that had the focus before it went elsewhere
    bool keyboardInUse = false;
    juce::Component::SafePointer<juce::Component> focusedByClick; // the control the last click gave the focus to

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusRing)
};

} // namespace velmora
