#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace velmora
{

/** The key used by unscramble(): clamped to the printable range 33 to 126. */
int clampScrambleKey (int key) noexcept;

/** Returns the text with every character (taken as a Unicode code point)
    combined with the clamped key by exclusive-or. Applying it twice with the
    same key gives the original text back, as long as no character equals the
    key (a zero code point cannot live in a string). */
juce::String unscramble (const juce::String& text, int key);

/** The same for scrambled text stored as bytes, which may hold zeros. */
juce::String unscramble (const unsigned char* scrambled, size_t numChars, int key);

} // namespace velmora
