#pragma once

#include "SystemMessageQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

#include <gtest/gtest.h>

namespace testing_support
{

/** Runs the message loop until nothing is pending (text editors answer keys
    and focus changes through posted messages; dismissed menus go away later). */
inline void pumpMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true)) {}
}

/** Closes any open popup menu and lets it go away; true when one was open. */
inline bool closeOpenMenus()
{
    const auto wasOpen = juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages();
    return wasOpen;
}

/** Synthetic mouse events, delivered straight to a component's handlers. The
    live modifier state is set too, for handlers that read it instead of the
    event's copy. */
struct Mouse
{
    static juce::MouseEvent event (juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods,
                                   int clicks = 1, std::optional<juce::Point<float>> downAt = {})
    {
        juce::ModifierKeys::currentModifiers = mods;
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now,
                                 downAt.value_or (position), now, clicks, downAt.has_value());
    }

    static juce::Point<float> centre (juce::Component& c) { return c.getLocalBounds().getCentre().toFloat(); }

    static void click (juce::Component& c, juce::ModifierKeys buttonAndKeys)
    {
        const auto at = centre (c);
        c.mouseDown (event (c, at, buttonAndKeys));
        c.mouseUp (event (c, at, buttonAndKeys.withoutMouseButtons()));
        juce::ModifierKeys::currentModifiers = {};
    }

    static void doubleClick (juce::Component& c, juce::ModifierKeys keys = {})
    {
        const auto at = centre (c);
        const auto down = keys.withFlags (juce::ModifierKeys::leftButtonModifier);
        c.mouseDown (event (c, at, down, 1));
        c.mouseUp (event (c, at, keys, 1));
        c.mouseDown (event (c, at, down, 2));
        c.mouseDoubleClick (event (c, at, down, 2));
        c.mouseUp (event (c, at, keys, 2));
        juce::ModifierKeys::currentModifiers = {};
    }

    /** Presses the left button at the centre and drags vertically by dy pixels (negative is up). */
    static void drag (juce::Component& c, float dy)
    {
        const auto at = centre (c);
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        c.mouseDown (event (c, at, left));
        for (int step = 1; step <= 4; ++step)
            c.mouseDrag (event (c, at.translated (0.0f, dy * (float) step / 4.0f), left, 1, at));
        c.mouseUp (event (c, at.translated (0.0f, dy), {}, 1, at));
        juce::ModifierKeys::currentModifiers = {};
    }
};

inline juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), false, 1.0f);
}

/** Paints into a fresh transparent ARGB image with the given drawing. */
template <typename Paint>
juce::Image paintedImage (int width, int height, Paint&& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    paint (g);
    return image;
}

/** Rows (top, bottom) that hold any pixel with alpha above the threshold, or nothing. */
inline std::optional<std::pair<int, int>> inkedRows (const juce::Image& image, juce::Rectangle<int> area,
                                                     juce::uint8 minAlpha = 128)
{
    std::optional<std::pair<int, int>> rows;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() >= minAlpha)
            {
                rows = rows ? std::pair { rows->first, y } : std::pair { y, y };
                break;
            }
    return rows;
}

inline int countPixels (const juce::Image& image, juce::Rectangle<int> area,
                        const std::function<bool (juce::Colour)>& matches)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += matches (image.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

/** The WCAG contrast ratio of two opaque colours (1 to 21). */
inline double contrastRatio (juce::Colour a, juce::Colour b)
{
    const auto luminance = [] (juce::Colour c)
    {
        const auto channel = [] (juce::uint8 v)
        {
            const auto s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
    };
    const auto la = luminance (a), lb = luminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

inline bool closeTo (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

} // namespace testing_support
