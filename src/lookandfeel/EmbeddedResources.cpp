#include "lookandfeel/EmbeddedResources.h"

#include "StompkinBinaryData.h"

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

Bytes bytesOf (EmbeddedResources::Picture picture)
{
    using P = EmbeddedResources::Picture;
    namespace B = StompkinBinaryData;
    switch (picture)
    {
        case P::background:        return { B::background_png, B::background_pngSize };
        case P::pedalBody:         return { B::pedal_body_png, B::pedal_body_pngSize };
        case P::driveStrip:        return { B::knob_drive_png, B::knob_drive_pngSize };
        case P::levelStrip:        return { B::knob_level_png, B::knob_level_pngSize };
        case P::toneStrip:         return { B::knob_tone_png, B::knob_tone_pngSize };
        case P::lampStrip:         return { B::lamp_png, B::lamp_pngSize };
        case P::footswitchNormal:  return { B::footswitch_normal_png, B::footswitch_normal_pngSize };
        case P::footswitchPressed: return { B::footswitch_pressed_png, B::footswitch_pressed_pngSize };
        case P::logo:              return { B::velmora_logo_png, B::velmora_logo_pngSize };
    }
    return { nullptr, 0 };
}

juce::Typeface::Ptr typefaceFrom (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}
} // namespace

// Each picture is decoded once per process and then shared by every editor:
// the knob strips alone take a noticeable time to decode.
juce::Image EmbeddedResources::image (Picture picture)
{
    static std::array<std::once_flag, pictureCount> decodedOnce;
    static std::array<juce::Image, pictureCount> decoded;

    const auto index = (size_t) picture;
    std::call_once (decodedOnce[index], [&]
                    {
                        const auto bytes = bytesOf (picture);
                        decoded[index] = juce::ImageFileFormat::loadFrom (bytes.data, (size_t) bytes.size);
                    });
    return decoded[index];
}

void EmbeddedResources::decodeAllPictures()
{
    // The three knob strips dominate; decoding them side by side on every core
    // roughly halves the wait before the first frame of the first editor.
    std::vector<std::future<void>> pending;
    for (int i = 0; i < pictureCount; ++i)
        pending.push_back (std::async (std::launch::async, [i] { image ((Picture) i); }));
    for (auto& p : pending)
        p.wait();
}

std::unique_ptr<juce::Drawable> EmbeddedResources::logoDrawing()
{
    const auto svg = juce::parseXML (juce::String::fromUTF8 (StompkinBinaryData::velmora_logo_svg,
                                                            StompkinBinaryData::velmora_logo_svgSize));
    return svg != nullptr ? juce::Drawable::createFromSVG (*svg) : nullptr;
}

// Function-local statics: created once, on first use, thread-safely.
juce::Typeface::Ptr EmbeddedResources::regularTypeface()
{
    static const auto typeface = typefaceFrom (StompkinBinaryData::LatoRegular_ttf, StompkinBinaryData::LatoRegular_ttfSize);
    return typeface;
}

juce::Typeface::Ptr EmbeddedResources::boldTypeface()
{
    static const auto typeface = typefaceFrom (StompkinBinaryData::LatoBold_ttf, StompkinBinaryData::LatoBold_ttfSize);
    return typeface;
}

juce::Typeface::Ptr EmbeddedResources::iconTypeface()
{
    static const auto typeface = typefaceFrom (StompkinBinaryData::fontawesomewebfont_ttf,
                                               StompkinBinaryData::fontawesomewebfont_ttfSize);
    return typeface;
}

} // namespace velmora
