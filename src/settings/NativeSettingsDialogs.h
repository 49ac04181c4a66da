#pragma once

#include "settings/NoteWindow.h"
#include "settings/SettingsDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmora
{

/** The platform's folder chooser and a note that blocks no other window. An
    answer that arrives after this object is gone is dropped; the note goes
    with it. */
class NativeSettingsDialogs : public SettingsDialogs
{
public:
    NativeSettingsDialogs() = default;
    ~NativeSettingsDialogs() override;

    void chooseFolder (const juce::String& title, const juce::File& startFolder,
                       std::function<void (const juce::File&)> onChosen) override;
    void showMessage (const juce::String& title, const juce::String& message) override;

private:
    std::unique_ptr<juce::FileChooser> chooser;
    std::unique_ptr<NoteWindow> note;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeSettingsDialogs)
};

} // namespace velmora
