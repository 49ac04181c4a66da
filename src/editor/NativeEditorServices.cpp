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

} // namespace velmora
