#include "editor/NativeEditorServices.h"

namespace velmora
{

NativeEditorServices::NativeEditorServices (juce::Component* associatedComponent)
    : presets (associatedComponent)
{
}

void NativeEditorServices::openWebPage (const juce::String& address)
{
    juce::URL (address).launchInDefaultBrowser(); // a failure to launch is not worth a message
}

juce::Rectangle<int> NativeEditorServices::screenAreaFor (const juce::Component& component)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = component.isShowing() ? displays.getDisplayForRect (component.getScreenBounds())
                                                : displays.getPrimaryDisplay();
    return display != nullptr ? display->userArea : juce::Rectangle<int>();
}

} // namespace velmora
