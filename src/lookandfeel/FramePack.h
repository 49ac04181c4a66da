#pragma once

#include <juce_graphics/juce_graphics.h>

#include <list>
#include <mutex>
#include <utility>

namespace velmora
{

/** The frames of a film strip, each stored as its own PNG or JPEG, so only
    the frames on screen are ever decoded. It keeps the most recently drawn
    frames decoded, up to a fixed number; a sweep through the whole strip
    decodes each frame as it comes and drops the oldest.

    The data (layout: "SKFP", then little-endian u32 frame count, width and
    height, a table of u32 offset and size per frame, then the frames) is
    not copied and must outlive the pack; the compiled-in packs do. Data that
    does not hold such a table within its size makes an empty pack. */
class FramePack
{
public:
    static constexpr int framesKept = 12;

    FramePack (const void* data, size_t size);

    int numFrames() const noexcept { return (int) entries.size(); }
    int frameWidth() const noexcept { return width; }
    int frameHeight() const noexcept { return height; }

    /** The frame, decoded now or earlier; an invalid image when it is out of
        range or does not decode. Safe from any thread. */
    juce::Image frame (int index) const;

    /** How many frames are decoded and kept right now. */
    int framesDecoded() const;

private:
    struct Entry
    {
        size_t offset, size;
    };

    const char* bytes = nullptr;
    std::vector<Entry> entries;
    int width = 0, height = 0;

    mutable std::mutex lock;
    mutable std::list<std::pair<int, juce::Image>> recent; // most recent first

    JUCE_DECLARE_NON_COPYABLE (FramePack)
};

} // namespace velmora
