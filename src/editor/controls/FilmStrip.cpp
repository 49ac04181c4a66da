#include "editor/controls/FilmStrip.h"

namespace velmora
{

FilmStrip::FilmStrip (juce::Image imageToUse, int frames, bool isHorizontal)
    : image (std::move (imageToUse)),
      numFrames (juce::jmax (1, frames)),
      horizontal (isHorizontal),
      frameWidth (horizontal ? image.getWidth() / numFrames : image.getWidth()),
      frameHeight (horizontal ? image.getHeight() : image.getHeight() / numFrames)
{
}

int FilmStrip::frameFor (double proportion) const noexcept
{
    const auto p = (float) proportion;
    return juce::jlimit (0, numFrames - 1, (int) ((float) (numFrames - 1) * p));
}

void FilmStrip::drawFrame (juce::Graphics& g, int frame, juce::Rectangle<int> bounds) const
{
    if (! image.isValid())
        return;

    const int sourceX = horizontal ? frame * frameWidth : 0;
    const int sourceY = horizontal ? 0 : frame * frameHeight;
    g.drawImage (image, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                 sourceX, sourceY, frameWidth, frameHeight);
}

} // namespace velmora
