#pragma once

#include "presets/PresetDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmora
{

/** The platform's own file chooser and message boxes, shown without
    blocking the message thread. Destroying this object closes an open file
    chooser and drops the answers of boxes still on screen, so the callbacks
    never reach an editor that has gone away. */
class NativePresetDialogs : public PresetDialogs
{
public:
    /** Boxes are placed relative to `associatedComponent` when it is given. */
    explicit NativePresetDialogs (juce::Component* associatedComponent = nullptr);
    ~NativePresetDialogs() override;

    void chooseFileToSave (const juce::String& title,
                           const juce::File& suggestedFile,
                           const juce::String& filePattern,
                           std::function<void (const juce::File&)> onChosen) override;
    void confirm (const juce::String& title,
                  const juce::String& message,
                  std::function<void (bool)> onAnswer) override;
    void showError (const juce::String& title, const juce::String& message) override;
    void revealFolder (const juce::File& folder) override;

private:
    juce::Component::SafePointer<juce::Component> owner;
    std::unique_ptr<juce::FileChooser> chooser;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativePresetDialogs)
};

} // namespace velmora
