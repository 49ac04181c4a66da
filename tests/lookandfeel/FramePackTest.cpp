#include "lookandfeel/FramePack.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** A pack of `count` tiny PNG frames, each filled with a grey of its index. */
juce::MemoryBlock packOf (int count, int width = 4, int height = 3)
{
    std::vector<juce::MemoryBlock> frames;
    for (int i = 0; i < count; ++i)
    {
        juce::Image image (juce::Image::RGB, width, height, true);
        image.clear (image.getBounds(), juce::Colour::greyLevel ((float) i / 255.0f));
        juce::MemoryOutputStream encoded;
        juce::PNGImageFormat().writeImageToStream (image, encoded);
        frames.push_back (encoded.getMemoryBlock());
    }

    juce::MemoryOutputStream pack;
    pack.write ("SKFP", 4);
    for (const auto v : { count, width, height })
        pack.writeInt (v);
    auto offset = 16 + 8 * count;
    for (const auto& f : frames)
    {
        pack.writeInt (offset);
        pack.writeInt ((int) f.getSize());
        offset += (int) f.getSize();
    }
    for (const auto& f : frames)
        pack.write (f.getData(), f.getSize());
    return pack.getMemoryBlock();
}

juce::uint8 greyOf (const juce::Image& image) { return image.getPixelAt (1, 1).getRed(); }
} // namespace

TEST (FramePack, DecodesTheFramesItIsAskedForAndKeepsOnlyTheLatest)
{
    const auto data = packOf (40);
    const velmora::FramePack pack (data.getData(), data.getSize());
    ASSERT_EQ (pack.numFrames(), 40);
    EXPECT_EQ (pack.frameWidth(), 4);
    EXPECT_EQ (pack.frameHeight(), 3);
    EXPECT_EQ (pack.framesDecoded(), 0) << "nothing is decoded up front";

    for (int i = 0; i < 40; ++i)
        EXPECT_EQ (greyOf (pack.frame (i)), i);
    EXPECT_EQ (pack.framesDecoded(), velmora::FramePack::framesKept);

    // A frame still kept comes back without decoding it again.
    const auto kept = pack.frame (39);
    EXPECT_EQ (pack.frame (39), kept);
    EXPECT_FALSE (pack.frame (-1).isValid());
    EXPECT_FALSE (pack.frame (40).isValid());
}

TEST (FramePack, DataThatIsNoWholePackGivesAnEmptyOne)
{
    const auto good = packOf (3);
    struct Case
    {
        const char* what;
        std::function<void (juce::MemoryBlock&)> spoil;
    };
    const Case cases[] = {
        { "wrong magic", [] (juce::MemoryBlock& d) { d[0] = 'X'; } },
        { "cut inside the header", [] (juce::MemoryBlock& d) { d.setSize (10); } },
        { "cut inside the table", [] (juce::MemoryBlock& d) { d.setSize (16 + 8 + 4); } },
        { "a frame past the end", [] (juce::MemoryBlock& d) { d.setSize (d.getSize() - 5); } },
        { "a count far beyond the data", [] (juce::MemoryBlock& d) { d[4] = (char) 0xFF; d[5] = (char) 0xFF; } },
        { "no frames", [] (juce::MemoryBlock& d) { d[4] = 0; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto data = good;
        c.spoil (data);
        const velmora::FramePack pack (data.getData(), data.getSize());
        EXPECT_EQ (pack.numFrames(), 0);
        EXPECT_FALSE (pack.frame (0).isValid());
    }
    const velmora::FramePack none (nullptr, 0);
    EXPECT_EQ (none.numFrames(), 0);
}
