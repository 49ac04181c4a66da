#include "newsfeed/JsonNestingCheck.h"

namespace velmora
{

bool JsonNestingCheck::staysWithinDepth (const juce::String& text)
{
    // Brackets inside strings do not count. Strings are quoted with either
    // quote character and escape with a backslash, as the parser reads them;
    // wherever this reading and the parser's could part, the parser has
    // already stopped with a syntax error.
    int depth = 0;
    juce::juce_wchar quote = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (quote != 0)
        {
            if (c == '\\' && ! p.isEmpty())
                ++p;
            else if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
                return false;
        }
        else if (c == ']' || c == '}')
            depth = juce::jmax (0, depth - 1);
    }
    return true;
}

} // namespace velmora
