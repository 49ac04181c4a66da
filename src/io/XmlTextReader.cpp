#include "io/XmlTextReader.h"

#include "io/Utf8Text.h"

#include "io/XmlShapeCheck.h"

#include <cstring>
#include <limits>

namespace velmora
{

std::unique_ptr<juce::XmlElement> XmlTextReader::parse (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0 || numBytes > (size_t) std::numeric_limits<int>::max() - 1)
        return {};

    auto bytes = static_cast<const char*> (data);

    // A UTF-8 byte-order mark is allowed in front of a file.
    if (numBytes >= 3 && std::memcmp (bytes, "\xef\xbb\xbf", 3) == 0)
    {
        bytes += 3;
        numBytes -= 3;
    }

    // A zero-terminated private copy: the text ends at the first zero byte or
    // at the end of the data, whichever comes first.
    juce::MemoryBlock copy (numBytes + 1, true);
    copy.copyFrom (bytes, 0, numBytes);
    const auto* text = static_cast<const char*> (copy.getData());

    // Refused whole rather than repaired: a document is the plug-in's own
    // writing, and one with damaged text is a damaged document.
    if (! Utf8Text::isValid (text, numBytes))
        return {};

    const juce::String document { juce::CharPointer_UTF8 (text) };
    if (document.containsIgnoreCase ("<!DOCTYPE") || ! XmlShapeCheck::isSafeToParse (text))
        return {};

    // The parser hands back an element for texts cut short as well. It reports
    // an error for most cuts, but not for one inside the root's start tag
    // (the attributes read so far come back as if complete); a complete
    // document ends with the ">" that closes its root, or a comment or
    // processing instruction after it.
    if (! document.trimEnd().endsWithChar ('>'))
        return {};

    juce::XmlDocument parser (document);
    auto element = parser.getDocumentElement();
    if (element == nullptr || parser.getLastParseError().isNotEmpty())
        return {};

    return element;
}

std::unique_ptr<juce::XmlElement> XmlTextReader::parseFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > maxFileSize)
        return {};

    juce::MemoryBlock content;
    if (! file.loadFileAsData (content))
        return {};

    return parse (content.getData(), content.getSize());
}

} // namespace velmora
