#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** The outcome of one JsonRequest. */
struct JsonResponse
{
    juce::Result result = juce::Result::ok();
    juce::StringPairArray headers;
    juce::var body;
    juce::String bodyText;
    juce::int32 status = 0;

    /** The request went through, answered 200 and parsed as JSON. */
    bool isOkWithJson() const noexcept;

    /** Takes the answer's bytes as they arrived: keeps them as `bodyText`
        and parses them into `body`. Text that is not UTF-8, that is empty, or
        that nests deeper than the parser survives fails `result`. */
    void readBody (const void* data, size_t numBytes);

    static constexpr const char* nestedTooDeeplyMessage = "The answer is nested too deeply";
};

} // namespace velmora
