#include "newsfeed/Unscramble.h"

namespace velmora
{

int clampScrambleKey (int key) noexcept
{
    return juce::jlimit (33, 126, key);
}

juce::String unscramble (const juce::String& text, int key)
{
    const auto k = (juce::juce_wchar) clampScrambleKey (key);
    juce::String result;
    result.preallocateBytes ((size_t) text.getNumBytesAsUTF8() + 1);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        result += juce::String::charToString (p.getAndAdvance() ^ k);

    return result;
}

juce::String unscramble (const unsigned char* scrambled, size_t numChars, int key)
{
    const auto k = (juce::juce_wchar) clampScrambleKey (key);
    juce::String result;

    for (size_t i = 0; i < numChars; ++i)
        result += juce::String::charToString ((juce::juce_wchar) scrambled[i] ^ k);

    return result;
}

} // namespace velmora
