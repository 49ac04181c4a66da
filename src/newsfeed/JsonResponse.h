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
};

} // namespace velmora
