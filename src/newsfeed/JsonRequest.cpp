#include "newsfeed/JsonRequest.h"

#include "newsfeed/RequestCanceller.h"

namespace velmora
{

JsonRequest::JsonRequest (const juce::String& base) : baseAddress (base) {}

JsonRequest& JsonRequest::addHeader (const juce::String& key, const juce::String& value)
{
    headers.set (key, value);
    return *this;
}

JsonRequest JsonRequest::withMethod (const juce::String& newVerb, const juce::String& newEndpoint) const
{
    auto copy = *this;
    copy.verb = newVerb;
    copy.endpoint = newEndpoint;
    copy.bodyFields = bodyFields->clone();
    return copy;
}

void JsonRequest::setBodyField (const juce::Identifier& name, const juce::var& value)
{
    bodyFields->setProperty (name, value);
}

juce::String JsonRequest::address() const
{
    auto joined = baseAddress;
    if (! joined.endsWithChar ('/'))
        joined << '/';
    joined << (endpoint.startsWithChar ('/') ? endpoint.substring (1) : endpoint);
    return joined;
}

juce::String JsonRequest::headerText() const
{
    juce::String text;
    for (int i = 0; i < headers.size(); ++i)
        text << headers.getAllKeys()[i] << ": " << headers.getAllValues()[i] << "\n";
    return text;
}

JsonResponse JsonRequest::execute (RequestCanceller* canceller) const
{
    JsonResponse response;

    juce::URL url (address());
    const auto hasBody = ! bodyFields->getProperties().isEmpty();
    if (hasBody)
        url = url.withPOSTData (juce::JSON::toString (juce::var (bodyFields.get()), true, 20));

    juce::WebInputStream stream (url, hasBody);
    stream.withExtraHeaders (headerText())
        .withCustomRequestCommand (verb)
        .withConnectionTimeout (connectionTimeoutMs)
        .withNumRedirectsToFollow (maxRedirects);

    const RequestCanceller::Registration registration (canceller, stream);

    // A stream that opened without any answer (status 0) counts as no connection.
    if (registration.cancelled() || ! stream.connect (nullptr) || registration.cancelled()
        || stream.getStatusCode() == 0)
    {
        response.result = juce::Result::fail (connectionFailedMessage);
        return response;
    }

    response.status = stream.getStatusCode();
    response.headers = stream.getResponseHeaders();

    const auto announced = stream.getTotalLength();
    if (announced > maxBodyBytes)
    {
        response.result = juce::Result::fail (bodyTooLargeMessage);
        return response;
    }

    juce::MemoryOutputStream raw;
    juce::HeapBlock<char> chunk (16384);
    for (;;)
    {
        const auto got = stream.read (chunk.get(), 16384);
        if (got <= 0)
            break;

        raw.write (chunk.get(), (size_t) got);
        if ((juce::int64) raw.getDataSize() > maxBodyBytes)
        {
            response.result = juce::Result::fail (bodyTooLargeMessage);
            return response;
        }
    }

    // Cut off while reading, or shorter than announced: not a whole answer.
    if (registration.cancelled() || (announced >= 0 && (juce::int64) raw.getDataSize() != announced))
    {
        response.result = juce::Result::fail (connectionFailedMessage);
        return response;
    }

    response.readBody (raw.getData(), raw.getDataSize());
    return response;
}

} // namespace velmora
