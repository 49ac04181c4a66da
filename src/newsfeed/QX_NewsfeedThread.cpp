#include "newsfeed/QX_NewsfeedThread.h"

#include "newsfeed/JsonRequest.h"
#include "io/WebAddress.h"
#include <limits>

#include <cmath>

namespace velmora
{

namespace
{
juce::int32 toInt32 (const juce::var& v)
{
    if (v.isDouble())
    {
        const auto d = (double) v;
        if (! std::isfinite (d))
            return 0;
        return (juce::int32) juce::jlimit (-2147483648.0, 2147483647.0, d);
    }

    if (v.isInt64())
        return (juce::int32) juce::jlimit<juce::int64> (std::numeric_limits<juce::int32>::min(),
                                                        std::numeric_limits<juce::int32>::max(),
                                                        (juce::int64) v);
    return (int) v;
}
} // namespace

QX_NewsfeedThread::QX_NewsfeedThread (NewsfeedService s)
    : juce::Thread ("Newsfeed Thread"), service (std::move (s))
{
    addListener (this);
}

QX_NewsfeedThread::~QX_NewsfeedThread()
{
    // Signalling the thread aborts its request (exitSignalSent).
    stopThread (stopTimeoutMs);
    removeListener (this);
}

void QX_NewsfeedThread::exitSignalSent()
{
    canceller.cancel();
}

void QX_NewsfeedThread::run()
{
    while (! threadShouldExit() && ! itemsReady.load (std::memory_order_acquire))
    {
        fetch();
        // Whatever the outcome: there is one attempt per instance.
        itemsReady.store (true, std::memory_order_release);
        wait (pauseAfterFetchMs);
    }
}

JsonRequest QX_NewsfeedThread::buildRequest (const NewsfeedService& s)
{
    JsonRequest request (s.resolveBaseAddress());
    request.addHeader ("Content-Type", "application/json");
    request.addHeader ("User-Agent", juce::String (JucePlugin_Name) + "/" + JucePlugin_VersionString);
    request.addHeader ("Authorization", "Basic " + juce::Base64::toBase64 (s.resolveCredentials()));
    return request.withMethod ("GET", s.resolveEndpointPath());
}

void QX_NewsfeedThread::fetch()
{
    const auto response = buildRequest (service).execute (&canceller);

    if (response.isOkWithJson() && response.body.isArray() && ! threadShouldExit())
        items = itemsFromAnswer (response.body, productTag);
}

juce::String QX_NewsfeedThread::campaignQuery (const juce::String& tag)
{
    return "utm_source=" + tag + "&utm_medium=newsfeed&utm_campaign=plugin_newsfeed";
}

juce::Array<NewsItem> QX_NewsfeedThread::itemsFromAnswer (const juce::var& answer, const juce::String& tag)
{
    juce::Array<NewsItem> kept;
    const auto* elements = answer.getArray();
    if (elements == nullptr)
        return kept;

    for (const auto& element : *elements)
    {
        // Missing properties, and elements that are not objects, read as empty.
        NewsItem item;
        item.id = toInt32 (element.getProperty ("id", {}));
        item.title = element.getProperty ("title", {}).toString();
        item.url = WebAddress::withQuery (element.getProperty ("url", {}).toString(), campaignQuery (tag));
        item.tags = element.getProperty ("tags", {}).toString();

        const auto forThisPlugin = tag.isNotEmpty() && item.tags == tag;
        if (! forThisPlugin && item.tags != "news")
            continue;

        item.read = false;
        item.forThisPlugin = forThisPlugin;
        kept.add (std::move (item));
    }

    return kept;
}

} // namespace velmora
