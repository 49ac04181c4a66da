#include "newsfeed/LoopbackHttpServer.h"
#include "newsfeed/NewsfeedTestSupport.h"

#include "newsfeed/JsonNestingCheck.h"
#include "newsfeed/JsonRequest.h"
#include "newsfeed/QX_NewsfeedThread.h"
#include "newsfeed/Unscramble.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::LoopbackHttpServer;
using testing_support::millisecondsSince;
using testing_support::testService;
using velmora::JsonRequest;
using velmora::NewsItem;
using velmora::QX_NewsfeedThread;

namespace
{
const juce::String tag = "stompkin-t";
const juce::String query = "?utm_source=stompkin-t&utm_medium=newsfeed&utm_campaign=plugin_newsfeed";

/** Runs one fetch against the address and returns the kept items. */
juce::Array<NewsItem> fetchFrom (const juce::String& baseAddress)
{
    QX_NewsfeedThread thread (testService (baseAddress));
    thread.productTag = tag;
    thread.startThread();

    const auto start = juce::Time::getMillisecondCounter();
    while (! thread.areItemsReady() && millisecondsSince (start) < 8000)
        juce::Thread::sleep (5);

    EXPECT_TRUE (thread.areItemsReady());
    return thread.areItemsReady() ? thread.getItems() : juce::Array<NewsItem>();
}

juce::StringArray headerLines (const juce::String& request)
{
    juce::StringArray lines;
    lines.addTokens (request.upToFirstOccurrenceOf ("\r\n\r\n", false, false), "\r\n", {});
    lines.removeEmptyStrings();
    return lines;
}

/** An answer that would give kept items if it were used. */
const juce::String usableArray = R"([{"id": 41, "title": "Kept", "url": "https://velmora.example/a", "tags": "stompkin-t"}])";
} // namespace

TEST (NewsfeedRequest, SendsOneGetOfTheJoinedPathWithTheThreeHeadersInOrder)
{
    struct Case { const char* base; const char* endpoint; };
    for (const auto& c : { Case { "", "/api/news" }, Case { "/", "api/news" }, Case { "/", "/api/news" } })
    {
        LoopbackHttpServer server ({ 200, "[]" });
        ASSERT_TRUE (server.isListening());

        QX_NewsfeedThread thread (testService (server.baseAddress() + c.base, c.endpoint));
        thread.productTag = tag;
        thread.startThread();
        ASSERT_TRUE (server.waitForRequests (1)) << c.base << " " << c.endpoint;

        const auto lines = headerLines (server.receivedRequests()[0]);
        ASSERT_FALSE (lines.isEmpty());
        EXPECT_EQ (lines[0], "GET /api/news HTTP/1.1") << c.base << " " << c.endpoint;

        const auto contentType = lines.indexOf ("Content-Type: application/json");
        const auto userAgent = lines.indexOf ("User-Agent: Stompkin/1.3");
        const auto authorization = lines.indexOf ("Authorization: Basic dGVzdGVyOnMzY3IzdA==");
        EXPECT_GT (contentType, 0);
        EXPECT_GT (userAgent, contentType);
        EXPECT_GT (authorization, userAgent);
        EXPECT_EQ (lines.size(), 6) << lines.joinIntoString (" | "); // plus request line, Host and Accept
    }
}

TEST (NewsfeedRequest, HeaderTextIsTheThreeHeadersEachEndingInNewline)
{
    const auto request = QX_NewsfeedThread::buildRequest (testService ("http://127.0.0.1:1"));
    EXPECT_EQ (request.getVerb(), "GET");
    EXPECT_EQ (request.address(), "http://127.0.0.1:1/api/news");
    EXPECT_EQ (request.headerText(),
               "Content-Type: application/json\n"
               "User-Agent: Stompkin/1.3\n"
               "Authorization: Basic dGVzdGVyOnMzY3IzdA==\n");

    // Adding a header again (any letter case) replaces it where it stands.
    JsonRequest r ("http://127.0.0.1:1");
    r.addHeader ("A", "1").addHeader ("B", "2").addHeader ("a", "3");
    EXPECT_EQ (r.headerText(), "A: 3\nB: 2\n");
}

TEST (NewsfeedAnswers, KeepsOnlyTheProductTagAndNewsInOrderWithTheCampaignQuery)
{
    LoopbackHttpServer server ({ 200, R"([
        {"id": 1, "title": "Ours", "url": "https://velmora.example/stompkin", "tags": "stompkin-t"},
        {"id": 2, "title": "General", "url": "https://velmora.example/sale?x=1", "tags": "news"},
        {"id": 3, "title": "Capital", "url": "https://velmora.example/3", "tags": "News"},
        {"id": 4, "title": "Other", "url": "https://velmora.example/4", "tags": "other"},
        {"id": 5, "title": "Prefix", "url": "https://velmora.example/5", "tags": "stompkin-t2"},
        7, "news", null, ["news"], true,
        {"title": "No id", "tags": "news"},
        {"id": "9", "title": "Text id", "url": "https://velmora.example/9", "tags": "stompkin-t"}
    ])" });

    const auto items = fetchFrom (server.baseAddress());
    EXPECT_EQ (server.connectionCount(), 1);

    struct Expected { int id; const char* title; juce::String url; bool forThisPlugin; };
    const std::vector<Expected> expected {
        { 1, "Ours", "https://velmora.example/stompkin" + query, true },
        { 2, "General", "https://velmora.example/sale?x=1&" + query.substring (1), false }, // one query, not "?x=1?utm…"
        { 0, "No id", query, false },
        { 9, "Text id", "https://velmora.example/9" + query, true },
    };

    ASSERT_EQ (items.size(), (int) expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& item = items.getReference ((int) i);
        EXPECT_EQ (item.id, expected[i].id) << i;
        EXPECT_EQ (item.title, expected[i].title) << i;
        EXPECT_EQ (item.url, expected[i].url) << i;
        EXPECT_EQ (item.forThisPlugin, expected[i].forThisPlugin) << i;
        EXPECT_FALSE (item.read) << i;
    }
}

TEST (NewsfeedAnswers, FailedOrUnusableAnswersGiveNoItems)
{
    // Every body but the empty array would give an item if it were accepted.
    const juce::String big = "[" + juce::String::repeatedString (" ", (int) JsonRequest::maxBodyBytes) + usableArray.substring (1);

    struct Case { const char* name; LoopbackHttpServer::Reply reply; };
    const std::vector<Case> cases {
        { "empty array", { 200, "[]" } },
        { "status 404", { 404, usableArray } },
        { "status 500", { 500, usableArray } },
        { "object instead of array", { 200, R"({"id": 41, "title": "Kept", "url": "https://velmora.example/a", "tags": "stompkin-t"})" } },
        { "invalid JSON", { 200, usableArray.dropLastCharacters (1) + ", {" } },
        { "not JSON", { 200, "news" } },
        { "empty body", { 200, "" } },
        { "oversized, announced", { 200, big } },
        { "oversized, not announced", { 200, big, false } },
        { "nested deeper than the parser survives",
          { 200, usableArray.dropLastCharacters (1) + ", " + juce::String::repeatedString ("[", 50000)
                     + juce::String::repeatedString ("]", 50000) + "]" } },
    };

    for (const auto& c : cases)
    {
        LoopbackHttpServer server (c.reply);
        const auto start = juce::Time::getMillisecondCounter();
        EXPECT_TRUE (fetchFrom (server.baseAddress()).isEmpty()) << c.name;
        EXPECT_EQ (server.connectionCount(), 1) << c.name;
        EXPECT_LT (millisecondsSince (start), 3000u) << c.name;
    }

    // The same usable array, delivered properly, is kept.
    LoopbackHttpServer server ({ 200, usableArray, false });
    EXPECT_EQ (fetchFrom (server.baseAddress()).size(), 1);
}

TEST (NewsfeedAnswers, ResponseCarriesStatusBodyAndFailureMessages)
{
    {
        LoopbackHttpServer server ({ 404, R"({"error": "missing"})" });
        const auto r = JsonRequest (server.baseAddress()).withMethod ("GET", "x").execute();
        EXPECT_EQ (r.status, 404);
        EXPECT_EQ (r.bodyText, R"({"error": "missing"})");
        EXPECT_EQ (r.body["error"].toString(), "missing");
        // (JUCE's curl layer drops the first header line of an answer, so look at a later one.)
        EXPECT_EQ (r.headers["Content-Length"], "20") << r.headers.getDescription();
    }
    {
        LoopbackHttpServer server ({ 200, "  news" });
        const auto r = JsonRequest (server.baseAddress()).withMethod ("GET", "x").execute();
        EXPECT_TRUE (r.result.failed());
        EXPECT_TRUE (r.result.getErrorMessage().contains ("Expected '{' or '['")) << r.result.getErrorMessage();
    }
    {
        const auto r = JsonRequest ("http://127.0.0.1:" + juce::String (LoopbackHttpServer::unusedPort()))
                           .withMethod ("GET", "x").execute();
        EXPECT_EQ (r.result.getErrorMessage(), "HTTP request failed, check your internet connection");
        EXPECT_EQ (r.status, 0);
    }
}

TEST (NewsfeedAnswers, NestingIsLimitedButBracketsInsideStringsDoNotCount)
{
    const auto read = [] (const juce::String& text)
    {
        velmora::JsonResponse r;
        r.status = 200;
        r.readBody (text.toRawUTF8(), text.getNumBytesAsUTF8());
        return r;
    };
    const auto nested = [] (int depth)
    {
        return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth);
    };

    EXPECT_TRUE (read (nested (velmora::JsonNestingCheck::maxDepth)).isOkWithJson());
    const auto tooDeep = read (nested (velmora::JsonNestingCheck::maxDepth + 1));
    EXPECT_FALSE (tooDeep.isOkWithJson());
    EXPECT_EQ (tooDeep.result.getErrorMessage(), velmora::JsonResponse::nestedTooDeeplyMessage);

    // Brackets and quotes of either kind inside strings, escaped or not, are text.
    const juce::String title = juce::String::repeatedString ("[{", 300) + "\\\" ' \\\\";
    const auto answer = read (R"([{"id": 7, "title": ")" + title + R"(", "url": "https://velmora.example/7", "tags": "news"}])");
    ASSERT_TRUE (answer.isOkWithJson()) << answer.result.getErrorMessage();
    const auto items = QX_NewsfeedThread::itemsFromAnswer (answer.body, tag);
    ASSERT_EQ (items.size(), 1);
    EXPECT_EQ (items[0].title, juce::String::repeatedString ("[{", 300) + "\" ' \\");
}

TEST (NewsfeedAttempts, NothingListeningGivesAnEmptyListAtOnce)
{
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (fetchFrom ("http://127.0.0.1:" + juce::String (LoopbackHttpServer::unusedPort())).isEmpty());
    EXPECT_LT (millisecondsSince (start), 2000u);
}

TEST (NewsfeedAttempts, AFailedFetchIsNotRetriedAndTheThreadEndsByItself)
{
    LoopbackHttpServer server ({ 503, usableArray });
    QX_NewsfeedThread thread (testService (server.baseAddress()));
    thread.productTag = tag;
    thread.startThread();

    // The thread pauses 500 ms after its attempt, then ends.
    const auto start = juce::Time::getMillisecondCounter();
    while (thread.isThreadRunning() && millisecondsSince (start) < 3000)
        juce::Thread::sleep (10);

    EXPECT_FALSE (thread.isThreadRunning());
    EXPECT_TRUE (thread.areItemsReady());
    EXPECT_TRUE (thread.getItems().isEmpty());
    EXPECT_EQ (server.connectionCount(), 1);
}

TEST (NewsfeedAttempts, DestroyingTheThreadAbortsARequestThatGetsNoAnswer)
{
    LoopbackHttpServer::Reply silent;
    silent.neverAnswer = true;
    LoopbackHttpServer server (silent);

    auto thread = std::make_unique<QX_NewsfeedThread> (testService (server.baseAddress()));
    thread->productTag = tag;
    thread->startThread();
    ASSERT_TRUE (server.waitForRequests (1));
    juce::Thread::sleep (100); // well inside the read
    EXPECT_FALSE (thread->areItemsReady());

    const auto start = juce::Time::getMillisecondCounter();
    thread.reset();
    EXPECT_LT (millisecondsSince (start), 1500u);
}

TEST (NewsfeedScrambling, UnscrambleIsItsOwnInverseWithTheKeyClamped)
{
    struct Case { const char* text; int key; };
    for (const auto& c : { Case { "https://news.example/", 90 }, Case { "user:pa55word", 61 },
                           Case { "abc", 0 }, Case { "abc", 500 }, Case { "", 40 } })
    {
        const auto scrambled = velmora::unscramble (c.text, c.key);
        EXPECT_EQ (scrambled.length(), juce::String (c.text).length());
        if (juce::String (c.text).isNotEmpty())
        {
            EXPECT_NE (scrambled, c.text);
        }
        EXPECT_EQ (velmora::unscramble (scrambled, c.key), c.text) << c.text << " " << c.key;
    }

    // Keys below 33 act as 33, keys above 126 as 126.
    EXPECT_EQ (velmora::unscramble ("A", 0), juce::String::charToString ('A' ^ 33));
    EXPECT_EQ (velmora::unscramble ("A", 1000), juce::String::charToString ('A' ^ 126));
    const unsigned char bytes[] = { 'A' ^ 90, 0, 'B' ^ 90 };
    EXPECT_EQ (velmora::unscramble (bytes, 3, 90), juce::String ("A") + juce::String::charToString (90) + "B");
}

TEST (NewsfeedScrambling, BuildSettingsUnscrambleToUsableValues)
{
    using velmora::NewsfeedService;
    // Compared by shape only: the values are configuration and are never printed.
    EXPECT_TRUE (NewsfeedService::buildBaseAddress().startsWith ("https://"));
    EXPECT_TRUE (velmora::isOpenableNewsAddress (NewsfeedService::buildBaseAddress()));
    EXPECT_TRUE (NewsfeedService::buildEndpointPath().isNotEmpty());
    EXPECT_TRUE (NewsfeedService::buildCredentials().containsChar (':'));
    const auto& t = NewsfeedService::productTag();
    EXPECT_TRUE (t.length() >= 1 && t.length() <= 10);
    EXPECT_TRUE (t.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_."));
}

TEST (NewsfeedAddresses, OnlyHttpAndHttpsAddressesWithAHostAreOpenable)
{
    struct Case { const char* address; bool openable; };
    for (const auto& c : { Case { "https://velmora.example/a?utm_source=x", true },
                           Case { "http://velmora.example", true },
                           Case { "HTTPS://velmora.example/", true },
                           Case { "https://user@velmora.example:8443/p", true },
                           Case { "javascript:alert(1)", false },
                           Case { "file:///etc/passwd", false },
                           Case { "ftp://velmora.example/", false },
                           Case { "velmora.example/a", false },
                           Case { "", false },
                           Case { "https://", false },
                           Case { "https:///path", false },
                           Case { "https://velmora.example/a b", false },
                           Case { "https://velmora.example/\n", false },
                           Case { " https://velmora.example/", false } })
        EXPECT_EQ (velmora::isOpenableNewsAddress (c.address), c.openable) << c.address;

    // Items carry the campaign query; an item without an address is not openable.
    NewsItem item;
    item.url = "javascript:alert(1)" + query;
    EXPECT_FALSE (item.isOpenable());
    item.url = query;
    EXPECT_FALSE (item.isOpenable());
    item.url = "https://velmora.example/a" + query;
    EXPECT_TRUE (item.isOpenable());
}
