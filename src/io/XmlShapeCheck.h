#pragma once

namespace velmora
{

/** A strict look over XML text before JUCE's parser gets it. That parser
    carries on after most errors, and two shapes of text break it: elements
    nested so deeply that its recursion (one level per element) exhausts the
    thread's stack, and a processing instruction followed by text inside an
    element, on which it loops for ever. Its error recovery makes any
    lenient count of nesting unreliable, so only plainly well-formed text
    passes here: on such text the parser takes no recovery path, and the
    nesting counted here is the nesting it will recurse through. Every file
    the plug-in writes passes; the parser would report an error for most
    text refused here anyway. */
class XmlShapeCheck
{
public:
    /** Far more than any document of the plug-in needs (two levels), and far
        less than what exhausts even a small host thread's stack. */
    static constexpr int maxElementDepth = 100;

    /** True when the zero-terminated UTF-8 text is a well-formed document no
        deeper than maxElementDepth, without processing instructions inside
        its root element. Nothing after the root element is looked at, as the
        parser does not read it either. */
    static bool isSafeToParse (const char* text);
};

} // namespace velmora
