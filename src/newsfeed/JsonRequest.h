#pragma once

#include "newsfeed/JsonResponse.h"

#include <juce_core/juce_core.h>

namespace velmora
{

class RequestCanceller;

/** One HTTP request whose answer is read as JSON.

    Headers are sent in the order they were added, each as "key: value\n";
    adding a key that is already present (compared without regard to case)
    replaces its value in place. The method and the endpoint are set on a copy
    (withMethod), and execute runs on that copy. */
class JsonRequest
{
public:
    static constexpr int connectionTimeoutMs = 5000;
    static constexpr int maxRedirects = 5;
    /** Larger answers are refused as a failed request. */
    static constexpr juce::int64 maxBodyBytes = 1024 * 1024;

    static constexpr const char* connectionFailedMessage = "HTTP request failed, check your internet connection";
    static constexpr const char* bodyTooLargeMessage = "The answer is larger than the limit";

    explicit JsonRequest (const juce::String& baseAddress);

    JsonRequest& addHeader (const juce::String& key, const juce::String& value);
    JsonRequest withMethod (const juce::String& verb, const juce::String& endpoint) const;

    /** A JSON body to send; the request sends none while this has no properties. */
    void setBodyField (const juce::Identifier& name, const juce::var& value);

    /** Base address and endpoint joined with exactly one "/". */
    juce::String address() const;
    /** Every header as "key: value\n", in insertion order. */
    juce::String headerText() const;
    const juce::String& getVerb() const noexcept { return verb; }

    /** Performs the request on the calling thread. The canceller, when given,
        lets another thread abort it while it connects or reads. */
    JsonResponse execute (RequestCanceller* canceller = nullptr) const;

private:
    juce::String baseAddress;
    juce::StringPairArray headers { true };
    juce::String verb { "GET" };
    juce::String endpoint;
    juce::DynamicObject::Ptr bodyFields { new juce::DynamicObject() };
};

} // namespace velmora
