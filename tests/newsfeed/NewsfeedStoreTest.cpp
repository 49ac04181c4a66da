#include "newsfeed/LoopbackHttpServer.h"
#include "newsfeed/NewsfeedTestSupport.h"
#include "io/FullDisk.h"
#include "settings/FileTestSupport.h"

#include "newsfeed/QX_NewsfeedProcessor.h"
#include "shell/StompkinAudioProcessor.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::LoopbackHttpServer;
using testing_support::millisecondsSince;
using testing_support::pumpUntil;
using testing_support::ScopedDataHome;
using testing_support::ScopedNewsfeedAllowed;
using testing_support::ScopedReadOnlyFolder;
using testing_support::testService;
using velmora::NewsfeedService;
using velmora::QX_NewsfeedProcessor;

namespace
{
struct Mark
{
    int id;
    bool read;
    bool forThisPlugin;
    bool operator== (const Mark& o) const { return id == o.id && read == o.read && forThisPlugin == o.forThisPlugin; }
};

std::ostream& operator<< (std::ostream& os, const Mark& m)
{
    return os << "{" << m.id << (m.read ? " read" : " unread") << (m.forThisPlugin ? " ours}" : "}");
}

/** The service's answer for ids; odd ids carry the product tag, even ones "news". */
juce::String answerFor (const std::vector<int>& ids)
{
    juce::StringArray elements;
    for (auto id : ids)
        elements.add ("{\"id\": " + juce::String (id) + ", \"title\": \"Item " + juce::String (id)
                      + "\", \"url\": \"https://velmora.example/" + juce::String (id) + "\", \"tags\": \""
                      + (id % 2 != 0 ? NewsfeedService::productTag() : juce::String ("news")) + "\"}");
    return "[" + elements.joinIntoString (",") + "]";
}

juce::String fileWith (const std::vector<Mark>& marks)
{
    juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<NEWSFEED>\r\n";
    for (const auto& m : marks)
        text << "  <NEWS_ITEM newsID=\"" << m.id << "\" newsRead=\"" << (m.read ? 1 : 0)
             << "\" isForThisPlugin=\"" << (m.forThisPlugin ? 1 : 0) << "\"/>\r\n";
    return text + "</NEWSFEED>\r\n";
}

std::vector<Mark> marksIn (const juce::File& file)
{
    std::vector<Mark> marks;
    const auto doc = juce::parseXML (file);
    if (doc == nullptr || ! doc->hasTagName ("NEWSFEED"))
        return marks;
    for (const auto* e : doc->getChildIterator())
    {
        EXPECT_EQ (e->getTagName(), "NEWS_ITEM");
        EXPECT_EQ (e->getNumAttributes(), 3);
        EXPECT_EQ (e->getAttributeName (0), "newsID");
        EXPECT_EQ (e->getAttributeName (1), "newsRead");
        EXPECT_EQ (e->getAttributeName (2), "isForThisPlugin");
        marks.push_back ({ e->getIntAttribute ("newsID"), e->getStringAttribute ("newsRead") == "1",
                           e->getStringAttribute ("isForThisPlugin") == "1" });
    }
    return marks;
}

class NewsfeedStore : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (home.settingsFolder().createDirectory().wasOk()); }

    juce::File newsFile() const { return home.settingsFolder().getChildFile ("newsfeed.xml"); }

    /** Starts a store against a server answering with the reply and runs the
        take-over as soon as the fetch is over (the timer itself is tested
        separately). */
    std::unique_ptr<QX_NewsfeedProcessor> takeOver (const LoopbackHttpServer::Reply& reply)
    {
        server = std::make_unique<LoopbackHttpServer> (reply);
        auto store = std::make_unique<QX_NewsfeedProcessor> (testService (server->baseAddress()));
        store->start (home.settingsFolder().getFullPathName() + "/", false);
        EXPECT_TRUE (store->isEnabled());

        const auto start = juce::Time::getMillisecondCounter();
        while (! store->getThread().areItemsReady() && millisecondsSince (start) < 3000)
            juce::Thread::sleep (5);

        store->timerCallback();
        EXPECT_TRUE (store->isStoreReady());
        EXPECT_FALSE (store->isTakeOverPending());
        return store;
    }

    ScopedNewsfeedAllowed allowed;
    ScopedDataHome home;
    std::unique_ptr<LoopbackHttpServer> server;
};
} // namespace

TEST_F (NewsfeedStore, CountsUnreadItemsAgainstTheStoredMarks)
{
    struct Case
    {
        const char* name;
        std::vector<int> fetched;
        std::optional<juce::String> file; // none: no newsfeed.xml yet
        int unread;
    };
    const std::vector<Case> cases {
        { "first run: every item unread", { 5, 4, 3 }, std::nullopt, 3 },
        { "same list, all read", { 5, 4, 3 }, fileWith ({ { 5, true, true }, { 4, true, false }, { 3, true, true } }), 0 },
        { "same first id and length: the unread marks count",
          { 5, 4, 3 }, fileWith ({ { 5, true, true }, { 8, false, false }, { 9, false, true } }), 2 },
        { "new item on top: only ids missing from the file",
          { 6, 5, 4, 3 }, fileWith ({ { 5, true, true }, { 4, false, false }, { 3, true, true } }), 1 },
        { "same length, other first id: only ids missing from the file",
          { 7, 4, 3 }, fileWith ({ { 5, false, true }, { 4, false, false }, { 3, true, true } }), 1 },
        { "empty stored list: every item", { 5, 4 }, fileWith ({}), 2 },
        { "malformed file: an empty list", { 5, 4, 3 }, juce::String ("<NEWSFEED><NEWS_ITEM newsID=\"5\""), 3 },
        { "another root: an empty list", { 5, 4 }, juce::String ("<OTHER><NEWS_ITEM newsID=\"5\" newsRead=\"1\"/></OTHER>"), 2 },
        { "flags read as text", { 5, 4 },
          juce::String ("<NEWSFEED><NEWS_ITEM newsID=\"5\" newsRead=\" yes\"/><NEWS_ITEM newsID=\"4\" newsRead=\"no\"/></NEWSFEED>"), 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        newsFile().deleteFile();
        if (c.file)
        {
            ASSERT_TRUE (newsFile().replaceWithText (*c.file));
        }

        const auto store = takeOver ({ 200, answerFor (c.fetched) });
        ASSERT_EQ (store->getItems().size(), (int) c.fetched.size());
        EXPECT_EQ (store->getUnreadCount(), c.unread);
        EXPECT_EQ (store->hasUnreadItems(), c.unread > 0);

        // The take-over never rewrites an existing file.
        if (c.file)
        {
            EXPECT_EQ (newsFile().loadFileAsString(), *c.file);
        }
    }
}

TEST_F (NewsfeedStore, FirstRunWritesEveryFetchedItemUnreadInServiceOrder)
{
    const auto store = takeOver ({ 200, answerFor ({ 12, 11, 10 }) });

    EXPECT_EQ (marksIn (newsFile()), (std::vector<Mark> { { 12, false, false }, { 11, false, true }, { 10, false, false } }));
    const auto text = newsFile().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    EXPECT_EQ (store->getStoredMarks().size(), 3);
    EXPECT_EQ (store->getUnreadCount(), 3);
    // Only the news file: the temporary file of the write is gone.
    EXPECT_EQ (testing_support::listFolder (home.settingsFolder()), juce::StringArray ("newsfeed.xml"));
}

TEST_F (NewsfeedStore, AFailedFetchKeepsTheFileAndCountsNothing)
{
    const auto stored = fileWith ({ { 5, false, true }, { 4, false, false } });
    ASSERT_TRUE (newsFile().replaceWithText (stored));

    const auto store = takeOver ({ 500, answerFor ({ 5, 4 }) });
    EXPECT_TRUE (store->getItems().isEmpty());
    EXPECT_EQ (store->getUnreadCount(), 0);

    store->markAllRead(); // nothing unread: nothing written
    EXPECT_EQ (newsFile().loadFileAsString(), stored);

    newsFile().deleteFile();
    const auto firstRun = takeOver ({ 500, "[]" });
    EXPECT_TRUE (marksIn (newsFile()).empty());
    EXPECT_TRUE (newsFile().existsAsFile());
}

TEST_F (NewsfeedStore, MarkAllReadLeavesExactlyTheFetchedItemsAllRead)
{
    // Same first id and length, two unread marks, one of them for an item the service dropped.
    ASSERT_TRUE (newsFile().replaceWithText (fileWith ({ { 5, true, true }, { 9, false, false }, { 3, false, true } })));
    const auto store = takeOver ({ 200, answerFor ({ 5, 4, 3 }) });
    ASSERT_EQ (store->getUnreadCount(), 2);

    store->markAllRead();
    EXPECT_EQ (marksIn (newsFile()), (std::vector<Mark> { { 5, true, true }, { 4, true, false }, { 3, true, true } }));
    EXPECT_EQ (store->getUnreadCount(), 0);
    EXPECT_FALSE (store->hasUnreadItems());
    EXPECT_EQ (store->getStoredMarks().size(), 3);

    // A later run with the same list finds nothing unread.
    const auto again = takeOver ({ 200, answerFor ({ 5, 4, 3 }) });
    EXPECT_EQ (again->getUnreadCount(), 0);
}

TEST_F (NewsfeedStore, MalformedFileCountsAsEmptyAndIsReplacedByMarkAllRead)
{
    ASSERT_TRUE (newsFile().replaceWithText ("<NEWSFEED><NEWS_ITEM newsID=\"5\" newsRead=\"1\""));
    const auto store = takeOver ({ 200, answerFor ({ 5, 4 }) });
    EXPECT_TRUE (store->getStoredMarks().isEmpty());
    EXPECT_EQ (store->getUnreadCount(), 2);

    store->markAllRead();
    EXPECT_EQ (marksIn (newsFile()), (std::vector<Mark> { { 5, true, true }, { 4, true, false } }));
    EXPECT_EQ (store->getUnreadCount(), 0);
}

TEST_F (NewsfeedStore, UnwritableSettingsFolderKeepsTheCountsAtZero)
{
    ScopedReadOnlyFolder readOnly (home.settingsFolder());
    if (! readOnly.active)
        GTEST_SKIP() << "the folder still accepts files";

    const auto store = takeOver ({ 200, answerFor ({ 5, 4 }) });
    EXPECT_EQ (store->getItems().size(), 2);
    EXPECT_FALSE (newsFile().exists());
    EXPECT_EQ (store->getUnreadCount(), 0);
    EXPECT_FALSE (store->hasUnreadItems());

    store->markAllRead();
    EXPECT_FALSE (newsFile().exists());
    EXPECT_EQ (store->getUnreadCount(), 0);
}

// 100 news items make a file of about 7 KB; the disk has room for 4 KB.
// The old writer renamed the first 4096 bytes over the stored marks.
TEST_F (NewsfeedStore, AFullDiskKeepsTheStoredMarksWhole)
{
    testing_support::ScopedSmallDisk disk (home.settingsFolder(), 8);
    if (! disk.active)
        GTEST_SKIP() << "this machine does not allow mounting a small tmpfs";

    const std::vector<Mark> stored { { 5, true, true }, { 4, false, false } };
    ASSERT_TRUE (newsFile().replaceWithText (fileWith (stored)));
    std::vector<int> ids;
    for (int id = 1000; id < 1100; ++id)
        ids.push_back (id);

    const auto store = takeOver ({ 200, answerFor (ids) });
    store->markAllRead();

    EXPECT_EQ (marksIn (newsFile()), stored) << newsFile().loadFileAsString().substring (0, 200);
    EXPECT_EQ (testing_support::listFolder (home.settingsFolder()), juce::StringArray ("newsfeed.xml"));
}

TEST_F (NewsfeedStore, TimerWaitsForTheFetchThenStopsForGood)
{
    LoopbackHttpServer::Reply slow { 200, answerFor ({ 3, 2 }) };
    slow.delayMs = 700;
    LoopbackHttpServer slowServer (slow);

    QX_NewsfeedProcessor store (testService (slowServer.baseAddress()));
    store.start (home.settingsFolder().getFullPathName(), false);
    EXPECT_TRUE (store.isTakeOverPending());

    // The first tick (500 ms) finds the fetch still running.
    pumpUntil ([] { return false; }, 600);
    EXPECT_TRUE (store.isTakeOverPending());
    EXPECT_FALSE (store.isStoreReady());
    EXPECT_FALSE (newsFile().exists());

    ASSERT_TRUE (pumpUntil ([&] { return store.isStoreReady(); }, 3000));
    EXPECT_FALSE (store.isTakeOverPending());
    EXPECT_EQ (store.getUnreadCount(), 2);

    // The pass never runs again: a removed file is not written back.
    ASSERT_TRUE (newsFile().deleteFile());
    pumpUntil ([] { return false; }, 700);
    EXPECT_FALSE (newsFile().exists());
    EXPECT_FALSE (store.isTakeOverPending());
}

TEST_F (NewsfeedStore, DisableSwitchMakesNoRequestAndReportsTheStoreDisabled)
{
    LoopbackHttpServer listening ({ 200, answerFor ({ 1 }) });
    QX_NewsfeedProcessor store (testService (listening.baseAddress()));
    store.start (home.settingsFolder().getFullPathName(), true);

    EXPECT_FALSE (store.isEnabled());
    EXPECT_FALSE (store.isTakeOverPending());
    EXPECT_FALSE (store.getThread().isThreadRunning());
    pumpUntil ([] { return false; }, 300);
    EXPECT_EQ (listening.connectionCount(), 0);
    EXPECT_FALSE (store.isStoreReady());
    EXPECT_FALSE (newsFile().exists());
}

//==============================================================================
// The processor starts the newsfeed last in its construction and stops it first.

class ProcessorNewsfeed : public ::testing::Test
{
protected:
    void writeSettings (bool newsfeedDisabled)
    {
        ASSERT_TRUE (home.settingsFolder().createDirectory().wasOk());
        const auto r = home.root.getFullPathName();
        ASSERT_TRUE (home.settingsFile().replaceWithText (
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VELPLG_1261908785_Plugin_Settings pluginName=\"Stompkin\" "
            "settingsVersion=\"3\" newsfeedDisabled=\"" + juce::String (newsfeedDisabled ? 1 : 0) + "\"/>\n"));
    }

    ScopedDataHome home;
};

TEST_F (ProcessorNewsfeed, StartsAtConstructionAndKeepsItsFileInTheSettingsFolder)
{
    LoopbackHttpServer server ({ 200, answerFor ({ 7, 6 }) });
    ScopedNewsfeedAllowed allowed (server.baseAddress());

    StompkinAudioProcessor processor;
    EXPECT_TRUE (processor.newsfeed().isEnabled());
    EXPECT_EQ (processor.newsfeed().getNewsFile(), home.settingsFolder().getChildFile ("newsfeed.xml"));
    ASSERT_TRUE (server.waitForRequests (1));
    EXPECT_TRUE (server.receivedRequests()[0].startsWith ("GET /"));

    ASSERT_TRUE (pumpUntil ([&] { return processor.newsfeed().isStoreReady(); }, 3000));
    EXPECT_EQ (processor.newsfeed().getUnreadCount(), 2);
    EXPECT_TRUE (home.settingsFolder().getChildFile ("newsfeed.xml").existsAsFile());
}

TEST_F (ProcessorNewsfeed, DisableNewsfeedSettingMeansNoRequest)
{
    writeSettings (true);
    LoopbackHttpServer server ({ 200, answerFor ({ 7 }) });
    ScopedNewsfeedAllowed allowed (server.baseAddress());

    StompkinAudioProcessor processor;
    ASSERT_TRUE (processor.settings().newsfeedDisabled);
    EXPECT_FALSE (processor.newsfeed().isEnabled());
    pumpUntil ([] { return false; }, 300);
    EXPECT_EQ (server.connectionCount(), 0);
    EXPECT_FALSE (home.settingsFolder().getChildFile ("newsfeed.xml").exists());
}

TEST_F (ProcessorNewsfeed, DestroyingTheProcessorDuringASilentRequestDoesNotStall)
{
    LoopbackHttpServer::Reply silent;
    silent.neverAnswer = true;
    LoopbackHttpServer server (silent);
    ScopedNewsfeedAllowed allowed (server.baseAddress());

    auto processor = std::make_unique<StompkinAudioProcessor>();
    ASSERT_TRUE (server.waitForRequests (1));
    juce::Thread::sleep (100);

    const auto start = juce::Time::getMillisecondCounter();
    processor.reset();
    EXPECT_LT (millisecondsSince (start), 1500u);
}
