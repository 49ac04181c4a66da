#pragma once

#include "newsfeed/NewsItem.h"
#include "newsfeed/NewsfeedService.h"
#include "newsfeed/RequestCanceller.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace velmora
{

class JsonRequest;

/** Fetches the maker's news once, on its own thread, and keeps the items
    tagged with this product or with "news".

    `itemsReady` becomes true once the single attempt is over, whatever its
    outcome; only after that may another thread read `items`, which the
    thread never touches again. Asking the thread to stop (its destructor
    does) also aborts a request that is still connecting or reading. */
class QX_NewsfeedThread : public juce::Thread,
                          private juce::Thread::Listener
{
public:
    explicit QX_NewsfeedThread (NewsfeedService service = {});
    ~QX_NewsfeedThread() override;

    void run() override;

    /** Acquire side of the hand-over; true once `items` is final. */
    bool areItemsReady() const noexcept { return itemsReady.load (std::memory_order_acquire); }
    /** Only after areItemsReady() returned true. */
    const juce::Array<NewsItem>& getItems() const noexcept { return items; }

    /** Fills the kept items from a parsed answer: the campaign query is
        appended to every address, elements that are not objects read as
        empty, and only the tags `tag` (marked for this plug-in) and "news"
        are kept, compared exactly. */
    static juce::Array<NewsItem> itemsFromAnswer (const juce::var& answer, const juce::String& tag);

    /** The request the thread sends: the three headers, in order, then GET
        of the endpoint. */
    static JsonRequest buildRequest (const NewsfeedService& service);

    /** The campaign query added to every item address. */
    static juce::String campaignQuery (const juce::String& tag);

    static constexpr int stopTimeoutMs = 14000;
    static constexpr int pauseAfterFetchMs = 500;

    /** Set before the thread starts. */
    juce::String productTag;

private:
    void exitSignalSent() override;
    void fetch();

    NewsfeedService service;
    RequestCanceller canceller;
    juce::Array<NewsItem> items;
    std::atomic<bool> itemsReady { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_NewsfeedThread)
};

} // namespace velmora
