#include "lookandfeel/SystemFontFallback.h"

namespace velmora
{

namespace
{
/** A noncharacter: no font has a glyph for it. */
constexpr juce::juce_wchar noFontHasThis = 0x10FFFF;

int glyphOf (juce::Typeface& face, juce::juce_wchar c)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
    return glyphs.isEmpty() ? -1 : glyphs.getFirst();
}
} // namespace

bool SystemFontFallback::draws (juce::Typeface& face, juce::juce_wchar c)
{
    if (juce::CharacterFunctions::isWhitespace (c) || c < 0x20)
        return true;

    const auto glyph = glyphOf (face, c), box = glyphOf (face, noFontHasThis);
    if (glyph < 0 || glyph == box)
        return false;

    // JUCE's own typefaces number glyphs by character and give a missing one the box's outline.
    juce::Path outline, boxOutline;
    face.getOutlineForGlyph (glyph, outline);
    face.getOutlineForGlyph (box, boxOutline);
    return outline.isEmpty() || outline != boxOutline;
}

} // namespace velmora
