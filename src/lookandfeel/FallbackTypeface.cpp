#include "lookandfeel/FallbackTypeface.h"

#include "lookandfeel/SystemFontFallback.h"

namespace velmora
{

FallbackTypeface::FallbackTypeface (juce::Typeface::Ptr faceToUse)
    : juce::Typeface (faceToUse->getName(), faceToUse->getStyle()), face (std::move (faceToUse))
{
}

juce::Font FallbackTypeface::withFallback (const juce::Font& font)
{
    auto typeface = font.getTypefacePtr();
    if (typeface == nullptr || dynamic_cast<FallbackTypeface*> (typeface.get()) != nullptr)
        return font;

    static std::mutex wrappersLock;
    static std::map<juce::Typeface*, juce::Typeface::Ptr> wrappers; // each keeps its face alive
    juce::Typeface::Ptr wrapper;
    {
        const std::lock_guard<std::mutex> guard (wrappersLock);
        auto& slot = wrappers[typeface.get()];
        if (slot == nullptr)
            slot = new FallbackTypeface (typeface);
        wrapper = slot;
    }

    juce::Font result (wrapper);
    result.setHeight (font.getHeight());
    result.setHorizontalScale (font.getHorizontalScale());
    result.setExtraKerningFactor (font.getExtraKerningFactor());
    result.setUnderline (font.isUnderlined());
    return result;
}

int FallbackTypeface::sourceOf (juce::juce_wchar c)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (const auto known = sources.find (c); known != sources.end())
        return known->second;

    auto index = 0;
    if (! SystemFontFallback::draws (*face, c))
        if (auto other = SystemFontFallback::typefaceFor (c))
        {
            const auto existing = std::find (fallbacks.begin(), fallbacks.end(), other);
            index = (int) (existing - fallbacks.begin()) + 1;
            if (existing == fallbacks.end())
                fallbacks.push_back (other);
        }
    return sources[c] = index;
}

juce::Typeface& FallbackTypeface::source (int index)
{
    const std::lock_guard<std::mutex> guard (lock);
    return index > 0 && index <= (int) fallbacks.size() ? *fallbacks[(size_t) index - 1] : *face;
}

void FallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets)
{
    // Runs of characters from one face, each laid out by that face (with its
    // kerning), one after the other. Text of the own face is a single run.
    xOffsets.add (0.0f);
    float x = 0.0f;
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto index = sourceOf (*t);
        juce::String run;
        while (! t.isEmpty() && sourceOf (*t) == index)
            run += t.getAndAdvance();

        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;
        source (index).getGlyphPositions (run, runGlyphs, runOffsets);
        for (int i = 0; i < runGlyphs.size(); ++i)
        {
            glyphs.add (glyphNumber (index, runGlyphs[i]));
            xOffsets.add (x + runOffsets[i + 1]);
        }
        x += runOffsets.getLast();
    }
}

float FallbackTypeface::getStringWidth (const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    getGlyphPositions (text, glyphs, offsets);
    return offsets.getLast();
}

bool FallbackTypeface::getOutlineForGlyph (int glyph, juce::Path& path)
{
    return source (sourcePart (glyph)).getOutlineForGlyph (glyphPart (glyph), path);
}

juce::EdgeTable* FallbackTypeface::getEdgeTableForGlyph (int glyph, const juce::AffineTransform& transform, float fontHeight)
{
    return source (sourcePart (glyph)).getEdgeTableForGlyph (glyphPart (glyph), transform, fontHeight);
}

} // namespace velmora
