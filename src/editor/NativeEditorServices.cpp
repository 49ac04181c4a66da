#include "editor/NativeEditorServices.h"

#include "io/WebAddress.h"

namespace velmora
{

NativeEditorServices::NativeEditorServices (juce::Component* associatedComponent)
    : presets (associatedComponent, &dialogLook)
{
    browser.onFailure = [this] (const juce::String& address)
    {
        // A message names a long address by its start and end only.
        const auto shown = WebAddress::shortenedForDisplay (address);
        if (! WebAddress::isOpenable (address))
        {
            presets.showError ("Open web page", "This link cannot be opened: " + shown
                                                    + "\nOnly web pages (http and https addresses of sensible length) are opened.");
            return;
        }

        // Without a browser the user can still reach the page by hand.
        juce::SystemClipboard::copyTextToClipboard (address);
        presets.showError ("Open web page",
                           "No web browser could be started for " + shown
                               + "\nThe address has been copied to the clipboard: paste it into a browser to open the page.");
    };
}

void NativeEditorServices::openWebPage (const juce::String& address)
{
    browser.open (address);
}

juce::Rectangle<int> NativeEditorServices::screenAreaFor (const juce::Component& component)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = component.isShowing() ? displays.getDisplayForRect (component.getScreenBounds())
                                                : displays.getPrimaryDisplay();
    return display != nullptr ? display->userArea : juce::Rectangle<int>();
}

} // namespace velmora
