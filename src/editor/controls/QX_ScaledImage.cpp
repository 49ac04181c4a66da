#include "editor/controls/QX_ScaledImage.h"

namespace velmora
{

void QX_ScaledImage::paint (juce::Graphics& g)
{
    if (! picture || g.getClipBounds().isEmpty())
        return;

    const auto onScreen = scale * g.getInternalContext().getPhysicalPixelScaleFactor();
    if (onScreen > 1.0f)
        if (const auto sharper = picture (2); sharper.isValid())
        {
            const juce::Graphics::ScopedSaveState state (g);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.drawImageTransformed (sharper, juce::AffineTransform::scale (0.5f * scale));
            return;
        }
    if (const auto image = picture (1); image.isValid())
        g.drawImageTransformed (image, juce::AffineTransform::scale (scale));
}

} // namespace velmora
