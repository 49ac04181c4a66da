#pragma once

#include "lookandfeel/QX_ResizableLabelLAF.h"

namespace velmora
{

/** A caption that always draws itself with its own rules (its own font, at
    most two lines), so the editor's name-based label fonts do not apply. */
class QX_ResizableLabel : public juce::Label
{
public:
    QX_ResizableLabel (const juce::String& componentName, const juce::String& initialText);

    void paint (juce::Graphics& g) override;

private:
    QX_ResizableLabelLAF laf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_ResizableLabel)
};

} // namespace velmora
