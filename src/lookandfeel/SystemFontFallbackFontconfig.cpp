#include "lookandfeel/SystemFontFallback.h"

#include "io/Utf8Text.h"

#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>
#include <vector>

// The system's font configuration (fontconfig) says which installed fonts
// have a character.

namespace velmora
{

namespace
{
struct FontFile
{
    juce::String path;
    int index = 0;
    juce::String family, style;
};

juce::String stringOf (FcPattern* font, const char* property)
{
    FcChar8* value = nullptr;
    return FcPatternGetString (font, property, 0, &value) == FcResultMatch ? Utf8Text::fromCString ((const char*) value)
                                                                           : juce::String();
}

/** The installed fonts that say they have `c`, best match first. */
std::vector<FontFile> fontsWith (juce::juce_wchar c)
{
    std::vector<FontFile> found;
    auto* wanted = FcCharSetCreate();
    FcCharSetAddChar (wanted, (FcChar32) c);
    auto* pattern = FcPatternCreate();
    FcPatternAddCharSet (pattern, FC_CHARSET, wanted);
    FcPatternAddBool (pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute (nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute (pattern);

    FcResult result;
    if (auto* fonts = FcFontSort (nullptr, pattern, FcTrue, nullptr, &result))
    {
        for (int i = 0; i < fonts->nfont && found.size() < 4; ++i)
        {
            auto* font = fonts->fonts[i];
            FcCharSet* has = nullptr;
            int index = 0;
            if (FcPatternGetCharSet (font, FC_CHARSET, 0, &has) != FcResultMatch || ! FcCharSetHasChar (has, (FcChar32) c))
                continue;
            FcPatternGetInteger (font, FC_INDEX, 0, &index);
            found.push_back ({ stringOf (font, FC_FILE), index, stringOf (font, FC_FAMILY), stringOf (font, FC_STYLE) });
        }
        FcFontSetDestroy (fonts);
    }

    FcPatternDestroy (pattern);
    FcCharSetDestroy (wanted);
    return found;
}

/** The font as a JUCE typeface: by name where JUCE has scanned its file;
    otherwise (a collection of several faces, a folder JUCE does not scan)
    read from its file, which JUCE can do for a file's first face only. */
juce::Typeface::Ptr typefaceOf (const FontFile& font)
{
    if (juce::Font::findAllTypefaceNames().contains (font.family))
        if (auto face = juce::Font (font.family, font.style, 10.0f).getTypefacePtr(); face != nullptr && face->getName() == font.family)
            return face;

    juce::MemoryBlock data;
    if (font.index == 0 && juce::File (font.path).loadFileAsData (data))
        return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    return nullptr;
}
} // namespace

juce::Typeface::Ptr SystemFontFallback::typefaceFor (juce::juce_wchar c)
{
    static std::mutex lock;
    static std::map<juce::juce_wchar, juce::Typeface::Ptr> byCharacter;
    static std::map<juce::String, juce::Typeface::Ptr> byFile;

    const std::lock_guard<std::mutex> guard (lock);
    if (const auto known = byCharacter.find (c); known != byCharacter.end())
        return known->second;

    juce::Typeface::Ptr found;
    for (const auto& font : fontsWith (c))
    {
        const auto key = font.path + "#" + juce::String (font.index);
        if (byFile.count (key) == 0)
            byFile[key] = typefaceOf (font);

        if (auto face = byFile[key]; face != nullptr && draws (*face, c))
        {
            found = face;
            break;
        }
    }
    return byCharacter[c] = found;
}

} // namespace velmora
