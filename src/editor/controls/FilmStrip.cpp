#include "editor/controls/FilmStrip.h"

#include "lookandfeel/EmbeddedResources.h"

namespace velmora
{

FilmStrip::FilmStrip (juce::Image imageToUse, int frames, bool isHorizontal, juce::Image sharperImage)
    : numFrames (juce::jmax (1, frames))
{
    const auto cut = [&] (juce::Image image)
    {
        const auto w = image.getWidth(), h = image.getHeight();
        return Source { std::move (image), nullptr, isHorizontal ? w / numFrames : w, isHorizontal ? h : h / numFrames,
                        isHorizontal };
    };
    design = cut (std::move (imageToUse));
    if (sharperImage.isValid())
        sharper = cut (std::move (sharperImage));
    frameWidth = design.frameWidth;
    frameHeight = design.frameHeight;
}

FilmStrip::FilmStrip (const FramePack& frames, const FramePack* sharperFrames)
    : numFrames (juce::jmax (1, frames.numFrames())),
      frameWidth (frames.frameWidth()),
      frameHeight (frames.frameHeight())
{
    design = Source { {}, &frames, frames.frameWidth(), frames.frameHeight(), false };
    if (sharperFrames != nullptr && sharperFrames->numFrames() == frames.numFrames())
        sharper = Source { {}, sharperFrames, sharperFrames->frameWidth(), sharperFrames->frameHeight(), false };
}

juce::Image FilmStrip::Source::frame (int index) const
{
    if (pack != nullptr)
        return pack->frame (index);
    if (! strip.isValid())
        return {};
    // A view into the strip's pixels, not a copy.
    return strip.getClippedImage ({ horizontal ? index * frameWidth : 0, horizontal ? 0 : index * frameHeight, frameWidth,
                                    frameHeight });
}

int FilmStrip::frameFor (double proportion) const noexcept
{
    const auto p = (float) proportion;
    return juce::jlimit (0, numFrames - 1, (int) ((float) (numFrames - 1) * p));
}

juce::Image FilmStrip::frameImage (int frame, int resolution) const
{
    return (resolution > 1 && sharper.exists() ? sharper : design).frame (frame);
}

void FilmStrip::drawFrame (juce::Graphics& g, int frame, juce::Rectangle<int> bounds) const
{
    if (frameWidth <= 0)
        return;

    const auto image = frameImage (frame, EmbeddedResources::resolutionFor (g, (float) bounds.getWidth() / (float) frameWidth));
    if (! image.isValid())
        return;

    const juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (image, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), 0, 0, image.getWidth(),
                 image.getHeight());
}

} // namespace velmora
