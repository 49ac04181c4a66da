#include "newsfeed/QX_NewsfeedProcessor.h"

#include "io/AtomicFileWriter.h"
#include "io/XmlTextReader.h"

namespace velmora
{

namespace
{
constexpr const char* rootTag = "NEWSFEED";
constexpr const char* itemTag = "NEWS_ITEM";

bool readFlag (const juce::XmlElement& e, const char* name)
{
    const auto first = e.getStringAttribute (name).trimStart()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}
} // namespace

QX_NewsfeedProcessor::QX_NewsfeedProcessor (NewsfeedService service)
    : thread (std::move (service)), enabled (NewsfeedService::enabledInThisBuild() && NewsfeedService::isAllowedInThisProcess())
{
}

QX_NewsfeedProcessor::~QX_NewsfeedProcessor()
{
    stopTimer();
    parsedDocument.reset();
    // The thread member is destroyed next, which stops it.
}

void QX_NewsfeedProcessor::start (const juce::String& settingsFolder, bool disabledBySettings)
{
    if (juce::File::isAbsolutePath (settingsFolder))
        newsFile = juce::File (settingsFolder).getChildFile (fileName);

    if (disabledBySettings)
        enabled = false;

    if (! enabled || thread.isThreadRunning() || isStoreReady())
        return;

    thread.productTag = NewsfeedService::productTag();
    thread.startThread (juce::Thread::Priority::normal);
    startTimer (takeOverIntervalMs);
}

void QX_NewsfeedProcessor::timerCallback()
{
    if (! thread.areItemsReady())
        return;

    items = thread.getItems();

    bool listChanged = false;
    {
        const juce::ScopedLock sl (lock);

        if (! newsFile.existsAsFile())
        {
            // First run: every fetched item as it came, unread.
            writeFile (false);
            loadMarks();
        }
        else
        {
            loadMarks();
            const auto firstItem = items.isEmpty() ? 0 : items.getReference (0).id;
            const auto firstMark = storedMarks.isEmpty() ? 0 : storedMarks.getReference (0).id;
            listChanged = firstItem != firstMark || items.size() != storedMarks.size();
        }

        if (newsFile.existsAsFile())
        {
            unreadCount = 0;
            if (listChanged)
            {
                for (const auto& item : items)
                {
                    const auto known = std::any_of (storedMarks.begin(), storedMarks.end(),
                                                    [&] (const StoredNewsMark& m) { return m.id == item.id; });
                    if (! known)
                        ++unreadCount;
                }
            }
            else
            {
                unreadCount = countUnreadMarks();
            }
            hasUnread = unreadCount > 0;
        }
    }

    stopTimer();
    storeReady.store (true, std::memory_order_release);
}

void QX_NewsfeedProcessor::loadMarks()
{
    const juce::ScopedLock sl (lock);

    if (! newsFile.existsAsFile())
        return;

    storedMarks.clear();
    parsedDocument = XmlTextReader::parseFile (newsFile);

    // A file that does not parse, or has another root, is an empty list.
    if (parsedDocument == nullptr || ! parsedDocument->hasTagName (rootTag))
        return;

    for (const auto* child : parsedDocument->getChildWithTagNameIterator (itemTag))
    {
        StoredNewsMark mark;
        mark.id = child->getStringAttribute ("newsID").getIntValue();
        mark.read = readFlag (*child, "newsRead");
        mark.forThisPlugin = readFlag (*child, "isForThisPlugin");
        storedMarks.add (mark);
    }
}

void QX_NewsfeedProcessor::markAllRead()
{
    if (! hasUnread)
        return;

    const juce::ScopedLock sl (lock);
    writeFile (true);
    hasUnread = false;
    loadMarks();

    if (newsFile.existsAsFile())
    {
        unreadCount = countUnreadMarks();
        hasUnread = unreadCount > 0;
    }
}

juce::Array<StoredNewsMark> QX_NewsfeedProcessor::getStoredMarks() const
{
    const juce::ScopedLock sl (lock);
    return storedMarks;
}

bool QX_NewsfeedProcessor::writeFile (bool allRead)
{
    const juce::ScopedLock sl (lock);

    if (newsFile == juce::File())
        return false;

    juce::XmlElement root (rootTag);
    for (const auto& item : items)
    {
        auto* e = root.createNewChildElement (itemTag);
        e->setAttribute ("newsID", item.id);
        e->setAttribute ("newsRead", (allRead || item.read) ? 1 : 0);
        e->setAttribute ("isForThisPlugin", item.forThisPlugin ? 1 : 0);
    }

    return AtomicFileWriter::writeXml (newsFile, root);
}

int QX_NewsfeedProcessor::countUnreadMarks() const
{
    const juce::ScopedLock sl (lock);
    int count = 0;
    for (const auto& m : storedMarks)
        if (! m.read)
            ++count;
    return count;
}

} // namespace velmora
