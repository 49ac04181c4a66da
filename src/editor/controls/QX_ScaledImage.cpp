#include "editor/controls/QX_ScaledImage.h"

namespace velmora
{

void QX_ScaledImage::paint (juce::Graphics& g)
{
    if (image.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImageTransformed (image, juce::AffineTransform::scale (scale));
}

} // namespace velmora
