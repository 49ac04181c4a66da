/*
 * Adapts JUCE's image button to a parameter. The constructor adds the lock menu child only when
 * there is a parameter, makes the button focusable and gives it the parameter's name as its title.
 * Space and Return reach triggerClick through keyPressed. paintButton draws the double-size
 * pictures given to setSharperImages in place of the normal ones when the context asks for a
 * higher resolution.
 */
#include "editor/controls/QX_ImageButton.h"

#include "lookandfeel/EmbeddedResources.h"

namespace velmora
{

QX_ImageButton::QX_ImageButton (const juce::String& buttonName, QX_FloatParameterBase* parameterToUse, ParameterLocks* locks)
    : juce::ImageButton (buttonName),
      parameter (parameterToUse),
      parameterIndex (parameterToUse != nullptr ? parameterToUse->getParameterIndex() : -1)
{
    if (parameter != nullptr)
    {
        contextMenu = std::make_unique<QX_ControlContextualMenu> (parameter, locks);
        addAndMakeVisible (*contextMenu);
    }
    // The KeyListener overload always returns false.
    addKeyListener (this);
    setWantsKeyboardFocus (true);
    if (parameter != nullptr)
        setTitle (parameter->getName (64));
}

bool QX_ImageButton::keyPressed (const juce::KeyPress& key)
{
    // The key is consumed even while the button is disabled, so it never travels further up.
    if (key == juce::KeyPress::spaceKey || key == juce::KeyPress::returnKey)
    {
        if (isEnabled())
            triggerClick();
        return true;
    }
    return juce::ImageButton::keyPressed (key);
}

void QX_ImageButton::setSharperImages (juce::Image normal, juce::Image pressed)
{
    sharperNormal = std::move (normal);
    sharperPressed = std::move (pressed);
}

void QX_ImageButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto designWidth = getNormalImage().getWidth();
    // The enlargement from the normal picture to the button. For example, a picture 100 wide in a
    // button 150 wide gives 1.5. Without a normal picture it is taken as 1.
    const auto designToButton = designWidth > 0 ? (float) getWidth() / (float) designWidth : 1.0f;
    // At resolution 1, or when no sharper picture was given, the plain image button draws as
    // usual.
    if (EmbeddedResources::resolutionFor (g, designToButton) == 1 || ! sharperNormal.isValid())
        return juce::ImageButton::paintButton (g, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    // As the image button chooses: the pressed picture while held (or toggled on).
    auto picture = (shouldDrawButtonAsDown || getToggleState()) && sharperPressed.isValid() ? sharperPressed : sharperNormal;
    // The sharper picture is stretched over the whole button at full opacity, with no overlay
    // colour, so it shows at the same size as the normal one would.
    getLookAndFeel().drawImageButton (g, &picture, 0, 0, getWidth(), getHeight(), juce::Colours::transparentBlack, 1.0f,
                                      *this);
}

} // namespace velmora
