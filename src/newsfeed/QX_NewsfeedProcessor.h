#pragma once

#include "newsfeed/NewsItem.h"
#include "newsfeed/QX_NewsfeedThread.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

namespace velmora
{

/** The newsfeed store: takes over the list fetched by its thread, compares
    it with the read marks kept in "newsfeed.xml" in the settings folder,
    counts the unread items and marks everything read once the user has seen
    the news. Message thread only; the file and the marks are guarded by a
    re-entrant lock. */
class QX_NewsfeedProcessor : private juce::Timer
{
public:
    explicit QX_NewsfeedProcessor (NewsfeedService service = {});
    ~QX_NewsfeedProcessor() override;

    /** Sets the store file to "newsfeed.xml" in the settings folder and,
        unless the newsfeed is switched off (in this build or by the
        settings' "Disable Newsfeed" switch), starts the fetch and the
        take-over timer. Called once, at the end of the processor's
        construction. */
    void start (const juce::String& settingsFolder, bool disabledBySettings);

    /** The take-over pass; runs on the timer until the fetch is over. */
    void timerCallback() override;

    /** Reloads the marks from the file; a file that is not a readable news
        document gives an empty list. Leaves them when the file is missing. */
    void loadMarks();

    /** Rewrites the file with every fetched item read, when anything is unread. */
    void markAllRead();

    //== read access (message thread) ==========================================
    bool isEnabled() const noexcept { return enabled; }
    /** True once the take-over is complete; everything below is final then. */
    bool isStoreReady() const noexcept { return storeReady.load (std::memory_order_acquire); }
    const juce::Array<NewsItem>& getItems() const noexcept { return items; }
    juce::Array<StoredNewsMark> getStoredMarks() const;
    juce::int32 getUnreadCount() const noexcept { return unreadCount; }
    bool hasUnreadItems() const noexcept { return hasUnread; }
    const juce::File& getNewsFile() const noexcept { return newsFile; }
    bool isTakeOverPending() const { return isTimerRunning(); }
    QX_NewsfeedThread& getThread() noexcept { return thread; }

    static constexpr int takeOverIntervalMs = 500;
    static constexpr const char* fileName = "newsfeed.xml";

private:
    bool writeFile (bool allRead);
    int countUnreadMarks() const;

    juce::CriticalSection lock;
    QX_NewsfeedThread thread;
    juce::Array<NewsItem> items;
    juce::Array<StoredNewsMark> storedMarks;
    juce::File newsFile;
    juce::int32 unreadCount = 0;
    bool hasUnread = false;
    std::atomic<bool> storeReady { false };
    std::unique_ptr<juce::XmlElement> parsedDocument;
    bool enabled = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_NewsfeedProcessor)
};

} // namespace velmora
