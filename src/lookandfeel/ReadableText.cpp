#include "lookandfeel/ReadableText.h"

namespace velmora
{

float ReadableText::minimumHeightIn (const juce::Component* component)
{
    const auto scale = component != nullptr ? juce::Component::getApproximateScaleFactorForComponent (component) : 1.0f;
    return minimumScreenHeight / juce::jmax (0.01f, scale);
}

juce::Font ReadableText::atLeastReadable (juce::Font font, const juce::Component* component)
{
    const auto least = minimumHeightIn (component);
    if (font.getHeight() < least)
        font.setHeight (least);
    return font;
}

const juce::Component* ReadableText::menuHost (const juce::PopupMenu::Options& options)
{
    if (auto* parent = options.getParentComponent())
        return parent;
    if (auto* target = options.getTargetComponent())
        return target->getParentComponent() != nullptr ? target->getParentComponent() : target;
    return nullptr;
}

} // namespace velmora
