#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** JUCE's JSON parser descends one level of recursion per array or object,
    so an answer like "[[[[..." a few ten thousand levels deep exhausts the
    newsfeed thread's stack. The service's answer is two levels deep; this
    looks over the text before it is parsed. */
class JsonNestingCheck
{
public:
    static constexpr int maxDepth = 100;

    /** True when no array or object in the text is nested deeper than maxDepth. */
    static bool staysWithinDepth (const juce::String& text);
};

} // namespace velmora
