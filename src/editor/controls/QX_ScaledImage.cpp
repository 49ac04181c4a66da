/*
 * Paints the picture given by the picture callback, scaled by scale, and fetches the double-size
 * version only when the context calls for a resolution above 1.
 */
#include "editor/controls/QX_ScaledImage.h"

#include "lookandfeel/EmbeddedResources.h"

namespace velmora
{

void QX_ScaledImage::paint (juce::Graphics& g)
{
    // Without a callback, or when nothing is to be painted, no picture is fetched or decoded.
    if (! picture || g.getClipBounds().isEmpty())
        return;

    if (EmbeddedResources::resolutionFor (g, scale) > 1)
        if (const auto sharper = picture (2); sharper.isValid())
        {
            const juce::Graphics::ScopedSaveState state (g);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            // Half the scale for a picture twice the size: scale 1.5 draws it at 0.75, covering
            // the same area. An invalid sharper picture falls through to resolution 1.
            g.drawImageTransformed (sharper, juce::AffineTransform::scale (0.5f * scale));
            return;
        }
    if (const auto image = picture (1); image.isValid())
        g.drawImageTransformed (image, juce::AffineTransform::scale (scale));
}

} // namespace velmora
