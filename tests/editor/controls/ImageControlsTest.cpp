/*
 * Tests the image-drawn controls: a lamp animation that shows a film-strip frame and ignores
 * input, a footswitch image button, and a scaled picture. Each check compares a component snapshot
 * with a region of the source image through `samePixels`. `FootswitchTest` adds the button to the
 * fixture's window, bound to the power parameter, and counts its clicks. A final test draws each
 * control at scale 1 and 2 and expects the design picture or the 2x source respectively.
 */
#include "editor/ControlFixture.h"
#include "editor/controls/QX_Animation.h"
#include "editor/controls/QX_ImageButton.h"
#include "editor/controls/QX_ScaledImage.h"
#include "lookandfeel/EmbeddedResources.h"

using namespace testing_support;
using velmora::EmbeddedResources;
using Picture = EmbeddedResources::Picture;

namespace
{
// Compares every pixel of `drawn` with `source`, shifted by `sourceOrigin`, at a tolerance of 1
// per channel, and stops at the first difference. A frame of a vertical strip is checked by
// passing its top edge as the origin.
bool samePixels (const juce::Image& drawn, const juce::Image& source, juce::Point<int> sourceOrigin)
{
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
            if (! closeTo (drawn.getPixelAt (x, y), source.getPixelAt (sourceOrigin.x + x, sourceOrigin.y + y), 1))
                return false;
    return true;
}

// Counts `buttonClicked` calls, so a test can tell whether a press fired on press or on release.
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};
} // namespace

// The lamp strip holds two frames, each 43 px tall, stacked vertically, so frame n starts at y =
// 43 × n.
TEST (QX_Animation, LampShowsFrameOneForOneAndFrameZeroForZero)
{
    const auto strip = EmbeddedResources::image (Picture::lampStrip);
    velmora::QX_Animation lamp (velmora::FilmStrip (strip, 2));
    lamp.setBounds (0, 0, 42, 43);
    for (const auto& [value, frame] : { std::pair { 0.0, 0 }, std::pair { 1.0, 1 } })
    {
        lamp.setValue (value, juce::dontSendNotification);
        EXPECT_EQ (lamp.currentFrame(), frame);
        EXPECT_TRUE (samePixels (snapshot (lamp), strip, { 0, 43 * frame }));
    }
}

TEST (QX_Animation, ClicksDragsAndTheWheelChangeNothing)
{
    velmora::QX_Animation lamp (velmora::FilmStrip (EmbeddedResources::image (Picture::lampStrip), 2));
    lamp.setBounds (0, 0, 42, 43);
    lamp.setValue (1.0, juce::dontSendNotification);
    Mouse::drag (lamp, 60.0f);
    Mouse::doubleClick (lamp);
    Mouse::click (lamp, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier));
    // A wheel step downward; like the drag and clicks before it, it must leave the value at 1.0.
    lamp.mouseWheelMove (Mouse::event (lamp, Mouse::centre (lamp), {}), juce::MouseWheelDetails { 0.0f, -1.0f, false, false, false });
    EXPECT_DOUBLE_EQ (lamp.getValue(), 1.0);
}

class FootswitchTest : public ControlFixture
{
protected:
    FootswitchTest()
    {
        // In `juce::ImageButton::setImages` order: resize to the picture, rescale, keep
        // proportions, normal picture at full opacity, no hover picture, pressed picture, hit
        // threshold 0. The first flag is what gives the 84 × 98 bounds checked below.
        footswitch.setImages (true, true, true, normal, 1.0f, {}, {}, 1.0f, {}, pressed, 1.0f, {}, 0.0f);
        window.addAndMakeVisible (footswitch);
        footswitch.setTopLeftPosition (658, 782);
        footswitch.addListener (&counter);
    }

    juce::Image normal = EmbeddedResources::image (Picture::footswitchNormal);
    juce::Image pressed = EmbeddedResources::image (Picture::footswitchPressed);
    velmora::QX_ImageButton footswitch { "footswitch", &processor.parameter (velmora::ParameterTable::power) };
    ClickCounter counter;
};

TEST_F (FootswitchTest, ShowsThePressedPictureOnlyWhileHeld)
{
    EXPECT_EQ (footswitch.getBounds(), juce::Rectangle<int> (658, 782, 84, 98));
    EXPECT_TRUE (samePixels (snapshot (footswitch), normal, {}));

    juce::Component& c = footswitch;
    const auto at = Mouse::centre (c);
    // Calling through `juce::Component&` drives the base mouse handlers, as the window would.
    c.mouseDown (Mouse::event (c, at, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (samePixels (snapshot (footswitch), pressed, {}));
    EXPECT_EQ (counter.clicks, 0) << "the click fires on release";

    c.mouseUp (Mouse::event (c, at, {}));
    // Clears the global modifier state the synthesized press left set.
    juce::ModifierKeys::currentModifiers = {};
    EXPECT_EQ (counter.clicks, 1);
    EXPECT_TRUE (samePixels (snapshot (footswitch), normal, {}));
}

// A context menu is present, yet the right button and ctrl-click each count as a press, two in
// all, and no menu opens.
TEST_F (FootswitchTest, RightAndCtrlClicksArePressesNotMenus)
{
    ASSERT_NE (footswitch.contextMenu, nullptr);
    EXPECT_EQ (footswitch.contextMenu->getName(), "contextMenu");
    Mouse::click (footswitch, juce::ModifierKeys::rightButtonModifier);
    Mouse::click (footswitch, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (counter.clicks, 2);
    EXPECT_FALSE (closeOpenMenus());
}

TEST (QX_ScaledImage, DrawsItsPictureAtTheTopLeftOrNothing)
{
    velmora::QX_ScaledImage body;
    body.setBounds (0, 0, 84, 98);
    const auto empty = snapshot (body);
    // With no picture set, no pixel may have any alpha.
    EXPECT_EQ (countPixels (empty, empty.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);

    // Only resolution 1 gives a picture, so at scale 2 there is no sharper source.
    body.picture = [] (int resolution) { return resolution == 1 ? EmbeddedResources::image (Picture::footswitchNormal) : juce::Image(); };
    EXPECT_TRUE (samePixels (snapshot (body), EmbeddedResources::image (Picture::footswitchNormal), {}));
    // Without a sharper picture, the design-size one is drawn enlarged, over the whole component.
    const auto enlarged = body.createComponentSnapshot (body.getLocalBounds(), false, 2.0f);
    // At scale 2 every pixel is covered, so the design picture was stretched over the whole
    // component rather than drawn at its own size.
    EXPECT_EQ (countPixels (enlarged, enlarged.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; }),
               enlarged.getWidth() * enlarged.getHeight());
}

// Where a picture would be shown enlarged (an editor drawn at twice the
// design's pixels, as on a 2x screen), the sharper source is drawn instead.
TEST (SharperPictures, EachControlDrawsTheSmallestSourceThatIsNotEnlarged)
{
    // At scale 2 the snapshot has twice the pixels on each side, matching the sharper sources
    // pixel for pixel.
    const auto atScale = [] (juce::Component& c, float scale)
    { return c.createComponentSnapshot (c.getLocalBounds(), false, scale); };

    // The knob: frame 100 of the pack at its size, at both scales.
    const auto& design = EmbeddedResources::knobStrip (EmbeddedResources::Knob::tone, 1);
    const auto& sharp = EmbeddedResources::knobStrip (EmbeddedResources::Knob::tone, 2);
    velmora::QX_Animation knobFace (velmora::FilmStrip (design, &sharp));
    knobFace.setBounds (0, 0, 213, 181);
    // 100 / 127 maps exactly onto frame 100, given frame 127 at value 1.0.
    knobFace.setValue (100.0 / 127.0, juce::dontSendNotification);
    EXPECT_TRUE (samePixels (atScale (knobFace, 1.0f), design.frame (100), {}));
    EXPECT_TRUE (samePixels (atScale (knobFace, 2.0f), sharp.frame (100), {}));

    // The lamp and the pedal body, cut from or drawn as whole pictures.
    velmora::QX_Animation lamp (velmora::FilmStrip (EmbeddedResources::image (Picture::lampStrip), 2, false,
                                                    EmbeddedResources::image (Picture::lampStrip, 2)));
    lamp.setBounds (0, 0, 42, 43);
    lamp.setValue (1.0, juce::dontSendNotification);
    // At 2x, the lamp's second frame starts at y = 43 × 2 = 86 in the sharper strip.
    EXPECT_TRUE (samePixels (atScale (lamp, 2.0f), EmbeddedResources::image (Picture::lampStrip, 2), { 0, 86 }));

    velmora::QX_ScaledImage body;
    body.setBounds (0, 0, 692, 876);
    // The picture function is asked for the resolution it needs and returns the matching source.
    body.picture = [] (int resolution) { return EmbeddedResources::image (Picture::pedalBody, resolution); };
    EXPECT_TRUE (samePixels (atScale (body, 1.0f), EmbeddedResources::image (Picture::pedalBody), {}));
    EXPECT_TRUE (samePixels (atScale (body, 2.0f), EmbeddedResources::image (Picture::pedalBody, 2), {}));

    // The footswitch, released.
    velmora::QX_ImageButton footswitch ("footswitch", nullptr);
    // No hit threshold is passed here, so this button keeps the default one, unlike the fixture's.
    footswitch.setImages (true, true, true, EmbeddedResources::image (Picture::footswitchNormal), 1.0f, {}, {}, 1.0f, {},
                          EmbeddedResources::image (Picture::footswitchPressed), 1.0f, {});
    // Registers the 2x normal and pressed pictures, which the button uses when drawn at scale 2.
    footswitch.setSharperImages (EmbeddedResources::image (Picture::footswitchNormal, 2),
                                 EmbeddedResources::image (Picture::footswitchPressed, 2));
    footswitch.setBounds (0, 0, 84, 98);
    EXPECT_TRUE (samePixels (atScale (footswitch, 1.0f), EmbeddedResources::image (Picture::footswitchNormal), {}));
    EXPECT_TRUE (samePixels (atScale (footswitch, 2.0f), EmbeddedResources::image (Picture::footswitchNormal, 2), {}));
}
