#include "lookandfeel/EmbeddedResources.h"

#include "StompkinBinaryData.h"
#include "lookandfeel/FallbackTypeface.h"

#include <array>
#include <future>
#include <mutex>
#include <vector>

namespace velmora
{

namespace
{
struct Bytes
{
    const char* data;
    int size;
};

Bytes bytesOf (EmbeddedResources::Picture picture, int resolution)
{
    using P = EmbeddedResources::Picture;
    namespace B = StompkinBinaryData;
    const auto sharp = resolution > 1;
    switch (picture)
    {
        case P::background:
            return sharp ? Bytes { B::background_2x_jpg, B::background_2x_jpgSize } : Bytes { B::background_png, B::background_pngSize };
        case P::pedalBody:
            return sharp ? Bytes { B::pedal_body_2x_png, B::pedal_body_2x_pngSize } : Bytes { B::pedal_body_png, B::pedal_body_pngSize };
        case P::lampStrip:
            return sharp ? Bytes { B::lamp_2x_png, B::lamp_2x_pngSize } : Bytes { B::lamp_png, B::lamp_pngSize };
        case P::footswitchNormal:
            return sharp ? Bytes { B::footswitch_normal_2x_png, B::footswitch_normal_2x_pngSize }
                         : Bytes { B::footswitch_normal_png, B::footswitch_normal_pngSize };
        case P::footswitchPressed:
            return sharp ? Bytes { B::footswitch_pressed_2x_png, B::footswitch_pressed_2x_pngSize }
                         : Bytes { B::footswitch_pressed_png, B::footswitch_pressed_pngSize };
        case P::logo:
            return sharp ? Bytes { B::velmora_logo_2x_png, B::velmora_logo_2x_pngSize } : Bytes { B::velmora_logo_png, B::velmora_logo_pngSize };
    }
    return { nullptr, 0 };
}

Bytes bytesOf (EmbeddedResources::Knob knob, int resolution)
{
    using K = EmbeddedResources::Knob;
    namespace B = StompkinBinaryData;
    const auto sharp = resolution > 1;
    switch (knob)
    {
        case K::drive: return sharp ? Bytes { B::knob_drive_2x_frames, B::knob_drive_2x_framesSize } : Bytes { B::knob_drive_frames, B::knob_drive_framesSize };
        case K::level: return sharp ? Bytes { B::knob_level_2x_frames, B::knob_level_2x_framesSize } : Bytes { B::knob_level_frames, B::knob_level_framesSize };
        case K::tone:  return sharp ? Bytes { B::knob_tone_2x_frames, B::knob_tone_2x_framesSize } : Bytes { B::knob_tone_frames, B::knob_tone_framesSize };
    }
    return { nullptr, 0 };
}

size_t slotOf (int index, int resolution) { return (size_t) (index * 2 + (resolution > 1 ? 1 : 0)); }

juce::Typeface::Ptr typefaceFrom (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}
} // namespace

// Each picture is decoded once per process and then shared by every editor.
juce::Image EmbeddedResources::image (Picture picture, int resolution)
{
    static std::array<std::once_flag, pictureCount * 2> decodedOnce;
    static std::array<juce::Image, pictureCount * 2> decoded;

    const auto slot = slotOf ((int) picture, resolution);
    std::call_once (decodedOnce[slot], [&]
                    {
                        const auto bytes = bytesOf (picture, resolution);
                        decoded[slot] = juce::ImageFileFormat::loadFrom (bytes.data, (size_t) bytes.size);
                    });
    return decoded[slot];
}

const FramePack& EmbeddedResources::knobStrip (Knob knob, int resolution)
{
    // Only the frame tables are read here; the frames decode as they are drawn.
    static const std::array<FramePack, 6> packs {
        FramePack (bytesOf (Knob::drive, 1).data, (size_t) bytesOf (Knob::drive, 1).size),
        FramePack (bytesOf (Knob::drive, 2).data, (size_t) bytesOf (Knob::drive, 2).size),
        FramePack (bytesOf (Knob::level, 1).data, (size_t) bytesOf (Knob::level, 1).size),
        FramePack (bytesOf (Knob::level, 2).data, (size_t) bytesOf (Knob::level, 2).size),
        FramePack (bytesOf (Knob::tone, 1).data, (size_t) bytesOf (Knob::tone, 1).size),
        FramePack (bytesOf (Knob::tone, 2).data, (size_t) bytesOf (Knob::tone, 2).size),
    };
    return packs[slotOf ((int) knob, resolution)];
}

void EmbeddedResources::decodeAllPictures (int resolution)
{
    // The background dominates; the others decode beside it.
    static std::array<std::once_flag, 2> decodedOnce;
    std::call_once (decodedOnce[slotOf (0, resolution)], [resolution]
                    {
                        std::vector<std::future<void>> pending;
                        for (int i = 0; i < pictureCount; ++i)
                            pending.push_back (std::async (std::launch::async, [i, resolution] { image ((Picture) i, resolution); }));
                        for (auto& p : pending)
                            p.wait();
                    });
}

std::unique_ptr<juce::Drawable> EmbeddedResources::logoDrawing()
{
    const auto svg = juce::parseXML (juce::String::fromUTF8 (StompkinBinaryData::velmora_logo_svg,
                                                            StompkinBinaryData::velmora_logo_svgSize));
    return svg != nullptr ? juce::Drawable::createFromSVG (*svg) : nullptr;
}

// Function-local statics: created once, on first use, thread-safely. The
// text faces fall back to installed fonts for what they lack (preset names
// in other scripts); the icon face has only its own glyphs to offer.
juce::Typeface::Ptr EmbeddedResources::regularTypeface()
{
    static const juce::Typeface::Ptr typeface (
        new FallbackTypeface (typefaceFrom (StompkinBinaryData::LatoRegular_ttf, StompkinBinaryData::LatoRegular_ttfSize)));
    return typeface;
}

juce::Typeface::Ptr EmbeddedResources::boldTypeface()
{
    static const juce::Typeface::Ptr typeface (
        new FallbackTypeface (typefaceFrom (StompkinBinaryData::LatoBold_ttf, StompkinBinaryData::LatoBold_ttfSize)));
    return typeface;
}

juce::Typeface::Ptr EmbeddedResources::iconTypeface()
{
    static const auto typeface = typefaceFrom (StompkinBinaryData::fontawesomewebfont_ttf,
                                               StompkinBinaryData::fontawesomewebfont_ttfSize);
    return typeface;
}

} // namespace velmora
