#pragma once

#include "lookandfeel/QX_TextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The about panel: logo, name, version and build identifiers, description
    and credits, rights notice, and a close button. */
class QX_AboutGUI : public juce::Component,
                    public juce::Button::Listener
{
public:
    static constexpr float bodyFontHeight = 20.0f; // the version, description and rights texts

    QX_AboutGUI();
    ~QX_AboutGUI() override;

    /** Fills the texts; the rights notice runs to the year of `buildDate`. */
    void setTexts (const juce::String& productName, const juce::String& version, const juce::String& productBuild,
                   const juce::String& frameworkBuild, juce::Time buildDate);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}

    juce::Label contentBox { "about_contentBox" };
    juce::Label title { "about_title" };
    juce::Label versionInfo { "about_versionLabel" };
    juce::Label footer { "about_footerLabel" };
    std::unique_ptr<QX_TextButton> closeButton;

private:
    juce::Image logo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_AboutGUI)
};

} // namespace velmora
