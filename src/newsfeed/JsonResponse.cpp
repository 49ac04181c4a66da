#include "newsfeed/JsonResponse.h"

#include "io/Utf8Text.h"

#include "newsfeed/JsonNestingCheck.h"

#include <limits>

namespace velmora
{

bool JsonResponse::isOkWithJson() const noexcept
{
    return result.wasOk() && status == 200;
}

void JsonResponse::readBody (const void* data, size_t numBytes)
{
    const auto* text = static_cast<const char*> (data);
    if (numBytes > (size_t) std::numeric_limits<int>::max()
        || ! Utf8Text::isValid (text, numBytes))
    {
        result = juce::Result::fail ("The answer is not UTF-8 text");
        return;
    }

    bodyText = juce::String (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + numBytes));
    // The parser accepts empty text as "nothing"; an empty answer is no JSON.
    if (bodyText.trim().isEmpty())
        result = juce::Result::fail ("Expected '{' or '['");
    else if (! JsonNestingCheck::staysWithinDepth (bodyText))
        result = juce::Result::fail (nestedTooDeeplyMessage);
    else
        result = juce::JSON::parse (bodyText, body);
}

} // namespace velmora
