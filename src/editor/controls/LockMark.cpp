#include "editor/controls/LockMark.h"

#include "lookandfeel/EditorColours.h"

namespace velmora
{

juce::Path LockMark::shape (juce::Point<float> centre, float height)
{
    // A body 0.8 of the height wide and 0.55 tall under a shackle of half its width.
    const auto width = height * 0.8f;
    const juce::Rectangle<float> bounds (centre.x - width / 2.0f, centre.y - height / 2.0f, width, height);
    const auto body = bounds.withTrimmedTop (height * 0.45f);
    const auto stroke = height * 0.12f;
    const auto shackle = juce::Rectangle<float> (width * 0.56f, height * 0.6f)
                             .withCentre ({ centre.x, body.getY() })
                             .reduced (stroke / 2.0f);

    juce::Path lock;
    lock.addRoundedRectangle (body, height * 0.08f);
    juce::Path arc;
    arc.startNewSubPath (shackle.getX(), body.getY());
    arc.lineTo (shackle.getX(), shackle.getCentreY());
    arc.addCentredArc (shackle.getCentreX(), shackle.getCentreY(), shackle.getWidth() / 2.0f, shackle.getHeight() / 2.0f,
                       0.0f, -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi);
    arc.lineTo (shackle.getRight(), body.getY());
    juce::PathStrokeType (stroke).createStrokedPath (arc, arc);
    lock.addPath (arc);
    lock.setUsingNonZeroWinding (true);
    return lock;
}

void LockMark::draw (juce::Graphics& g, juce::Point<float> centre, float height)
{
    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto shown = juce::jmax (height, minimumScreenHeight / scale);
    const auto lock = shape (centre, shown);

    g.setColour (EditorColours::dark.withAlpha (0.8f));
    g.strokePath (lock, juce::PathStrokeType (shown * 0.14f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (EditorColours::cream);
    g.fillPath (lock);
}

} // namespace velmora
