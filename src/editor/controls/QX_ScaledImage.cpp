#include "editor/controls/QX_ScaledImage.h"

namespace velmora
{

void QX_ScaledImage::paint (juce::Graphics& g)
{
    if (! image.isValid() || g.getClipBounds().isEmpty())
        return;

    const auto onScreen = scale * g.getInternalContext().getPhysicalPixelScaleFactor();
    if (onScreen > 1.0f && sharperImage)
        if (const auto sharper = sharperImage(); sharper.isValid())
        {
            const juce::Graphics::ScopedSaveState state (g);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            const auto toDesign = (float) image.getWidth() / (float) sharper.getWidth();
            g.drawImageTransformed (sharper, juce::AffineTransform::scale (toDesign * scale));
            return;
        }
    g.drawImageTransformed (image, juce::AffineTransform::scale (scale));
}

} // namespace velmora
