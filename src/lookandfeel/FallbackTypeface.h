#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <mutex>
#include <vector>

namespace velmora
{

/** A typeface that draws what its face has as that face draws it, and every
    other character from an installed font that has it (SystemFontFallback),
    so a preset named "Fuzz ☠ 日本" shows its name, not boxes. Text the face
    covers comes out exactly as from the face alone. */
class FallbackTypeface : public juce::Typeface
{
public:
    explicit FallbackTypeface (juce::Typeface::Ptr face);

    /** The same font (height, scale, kerning, underline) with a typeface that
        falls back; one such typeface per face, for the life of the process. */
    static juce::Font withFallback (const juce::Font& font);

    float getAscent() const override { return face->getAscent(); }
    float getDescent() const override { return face->getDescent(); }
    float getHeightToPointsFactor() const override { return face->getHeightToPointsFactor(); }
    bool isHinted() const override { return face->isHinted(); }
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyph, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyph, const juce::AffineTransform& transform, float fontHeight) override;

private:
    /** The face a character is drawn from: 0 the own face, n the n-th fallback. */
    int sourceOf (juce::juce_wchar c);
    juce::Typeface& source (int index);

    // A glyph's number carries its source above the 21 bits of a character.
    static int glyphNumber (int source, int glyph) { return (source << 21) | glyph; }
    static int sourcePart (int glyphNumber) { return glyphNumber >> 21; }
    static int glyphPart (int glyphNumber) { return glyphNumber & 0x1FFFFF; }

    juce::Typeface::Ptr face;
    std::vector<juce::Typeface::Ptr> fallbacks; // source n is fallbacks[n - 1]
    std::map<juce::juce_wchar, int> sources;
    std::mutex lock;
};

} // namespace velmora
