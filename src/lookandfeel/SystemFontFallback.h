#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** Finds an installed font for a character the editor's own faces cannot
    draw (a "☠" or "日本" in a preset's name): on Linux by asking the
    system's font configuration (fontconfig) which fonts have it, elsewhere
    by trying the families the system falls back on, then the rest. Where
    no installed font has it, such characters keep the face's box. */
class SystemFontFallback
{
public:
    /** A typeface that draws `c`, or nullptr when no installed font does.
        Looked up once per character, each font file loaded once, for the
        life of the process; safe from any thread. */
    static juce::Typeface::Ptr typefaceFor (juce::juce_wchar c);

    /** Whether `face` has a glyph of its own for `c`. JUCE draws a face's
        "missing glyph" box for the others, the same one it draws for a
        character no font has. Blank characters count as drawn. */
    static bool draws (juce::Typeface& face, juce::juce_wchar c);
};

} // namespace velmora
