#include "io/XmlShapeCheck.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

namespace velmora
{

namespace
{
/** Walks the text the way the parser reads a well-formed document; any step
    that fails leaves `ok` false and the walk stops. Markup is ASCII, so the
    UTF-8 text can be read byte by byte. */
class Walker
{
public:
    explicit Walker (const char* text) : p (text) {}

    bool document()
    {
        // Before the root: white space, the XML declaration, instructions and comments.
        for (;;)
        {
            skipSpace();
            if (startsWith ("<?"))
            {
                if (! skipPast (2, "?>"))
                    return false;
            }
            else if (startsWith ("<!--"))
            {
                if (! skipPast (4, "-->"))
                    return false;
            }
            else
                break;
        }

        return *p == '<' && element (1);
    }

private:
    static bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // ASCII only: wherever the parser's idea of a name character could differ, the text is refused.
    static bool isNameChar (char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || c == '_' || c == '-' || c == ':' || c == '.';
    }

    bool startsWith (const char* s) const { return std::strncmp (p, s, std::strlen (s)) == 0; }

    void skipSpace()
    {
        while (isSpace (*p))
            ++p;
    }

    bool skipPast (size_t offset, const char* terminator)
    {
        const auto* found = std::strstr (p + offset, terminator);
        if (found == nullptr)
            return false;
        p = found + std::strlen (terminator);
        return true;
    }

    /** At '&': one of the five named references or a numeric one, as the
        parser reads them. Anything else the parser reads up to the next ';'
        wherever that is, past tags and all, so its reading and this one part. */
    bool reference()
    {
        for (const auto* named : { "&amp;", "&quot;", "&apos;", "&lt;", "&gt;" })
            if (startsWith (named))
            {
                p += std::strlen (named);
                return true;
            }

        if (! startsWith ("&#"))
            return false;

        p += 2;
        const auto hex = *p == 'x' || *p == 'X';
        if (hex)
            ++p;

        int digits = 0;
        unsigned long long value = 0;
        while (hex ? std::isxdigit ((unsigned char) *p) != 0 : (*p >= '0' && *p <= '9'))
        {
            const auto c = (unsigned char) *p;
            value = value * (hex ? 16 : 10) + (unsigned long long) (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
            ++p;
            ++digits;
        }

        if (digits == 0 || digits > (hex ? 8 : 12) || *p != ';')
            return false;
        ++p;

        // Only characters text can hold: the parser would store a surrogate,
        // a zero or a number beyond Unicode as it is, and the document the
        // plug-in writes back would then be no valid UTF-8.
        return value != 0 && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
    }

    bool name()
    {
        const auto* start = p;
        while (isNameChar (*p))
            ++p;
        return p != start;
    }

    /** At '<' of a start tag; reads the element, its content and its end tag. */
    bool element (int depth)
    {
        if (depth > XmlShapeCheck::maxElementDepth)
            return false;

        ++p;
        if (! name())
            return false;

        for (;;)
        {
            const auto hadSpace = isSpace (*p);
            skipSpace();

            if (startsWith ("/>"))
            {
                p += 2;
                return true;
            }

            if (*p == '>')
            {
                ++p;
                return content (depth);
            }

            // name = "value" or 'value', after white space
            if (! hadSpace || ! name())
                return false;
            skipSpace();
            if (*p != '=')
                return false;
            ++p;
            skipSpace();

            const auto quote = *p++;
            if (quote != '"' && quote != '\'')
                return false;
            while (*p != quote)
            {
                // A reference can end right at the end of the text.
                if (*p == 0)
                    return false;
                if (*p != '&')
                    ++p;
                else if (! reference())
                    return false;
            }
            ++p;
        }
    }

    /** After the '>' of a start tag; reads up to and including the end tag. */
    bool content (int depth)
    {
        for (;;)
        {
            while (*p != 0 && *p != '<')
            {
                if (*p != '&')
                    ++p;
                else if (! reference())
                    return false;
            }

            if (*p == 0)
                return false;

            if (startsWith ("</"))
                return skipPast (2, ">");

            if (startsWith ("<!--"))
            {
                if (! skipPast (4, "-->"))
                    return false;
            }
            else if (startsWith ("<![CDATA["))
            {
                if (! skipPast (9, "]]>"))
                    return false;
            }
            else if (! isNameChar (p[1]) || ! element (depth + 1))
            {
                // Also every "<?": an instruction inside an element.
                return false;
            }
        }
    }

    const char* p;
};
} // namespace

bool XmlShapeCheck::isSafeToParse (const char* text)
{
    return text != nullptr && Walker (text).document();
}

} // namespace velmora
