#include "lookandfeel/SystemFontFallback.h"

#include <map>
#include <mutex>

// Where there is no font configuration to ask (Windows, macOS), the fonts
// the system itself falls back on for symbols and East Asian scripts are
// tried first, then every other installed family, each face made once.

namespace velmora
{

namespace
{
const juce::StringArray& preferredFamilies()
{
    static const juce::StringArray families {
        "Segoe UI Symbol", "Segoe UI Emoji", "Segoe UI Historic", "Nirmala UI", "Microsoft YaHei", "Yu Gothic",
        "Meiryo", "MS Gothic", "Malgun Gothic", "SimSun", "Apple Symbols", "Hiragino Sans", "PingFang SC",
        "Arial Unicode MS", "DejaVu Sans", "Droid Sans Fallback"
    };
    return families;
}

juce::StringArray familiesInOrder()
{
    const auto installed = juce::Font::findAllTypefaceNames();
    juce::StringArray ordered;
    for (const auto& family : preferredFamilies())
        if (installed.contains (family))
            ordered.add (family);
    for (const auto& family : installed)
        ordered.addIfNotAlreadyThere (family);
    return ordered;
}
} // namespace

juce::Typeface::Ptr SystemFontFallback::typefaceFor (juce::juce_wchar c)
{
    static std::mutex lock;
    static std::map<juce::juce_wchar, juce::Typeface::Ptr> byCharacter;
    static std::map<juce::String, juce::Typeface::Ptr> byFamily;

    const std::lock_guard<std::mutex> guard (lock);
    if (const auto known = byCharacter.find (c); known != byCharacter.end())
        return known->second;

    static const auto families = familiesInOrder();
    juce::Typeface::Ptr found;
    for (const auto& family : families)
    {
        if (byFamily.count (family) == 0)
            byFamily[family] = juce::Font (family, 10.0f, juce::Font::plain).getTypefacePtr();

        if (auto face = byFamily[family]; face != nullptr && draws (*face, c))
        {
            found = face;
            break;
        }
    }
    return byCharacter[c] = found;
}

} // namespace velmora
