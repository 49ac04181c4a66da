/*
 * Drives the editor's news bell end to end: a loopback HTTP server serves a JSON array of twelve
 * items, the processor's newsfeed fetches and stores them, and the editor's window hands them to
 * the bell on its periodic tick. Members are built in declaration order, so the server and the
 * allowance naming its address exist before the data home and the processor. The constructor waits
 * for the store and then builds an editor whose fake services record opened links. Tests call the
 * bell's mouse, timer, key and menu handlers directly instead of sending real events.
 */
#include "editor/EditorFixture.h"
#include "newsfeed/LoopbackHttpServer.h"
#include "newsfeed/NewsfeedService.h"
#include "newsfeed/NewsfeedTestSupport.h"

using namespace testing_support;

namespace
{
// Builds the feed body, a JSON array of twelve objects with ids 1 to 12, each titled "Item n" and
// with a url ending in "/n". Item 3's url therefore ends in "/3", which the item-choosing test
// checks.
juce::String twelveItems()
{
    juce::StringArray elements;
    for (int id = 1; id <= 12; ++id)
        elements.add ("{\"id\": " + juce::String (id) + ", \"title\": \"Item " + juce::String (id)
                      + "\", \"url\": \"https://velmora.example/" + juce::String (id) + "\", \"tags\": \"news\"}");
    return "[" + elements.joinIntoString (",") + "]";
}

/** A processor whose newsfeed fetches twelve unread items from a loopback server. */
class NewsHandOver : public ::testing::Test
{
protected:
    // Pumps messages for up to 5000 ms until the store is ready. A timeout is only recorded as a
    // failure and construction goes on, so each test checks readiness again where it matters.
    NewsHandOver()
    {
        EXPECT_TRUE (pumpUntil ([this] { return processor.newsfeed().isStoreReady(); }, 5000));
        // The raw pointer is taken before ownership moves into the editor. It stays valid for as
        // long as the editor lives.
        auto fake = std::make_unique<FakeEditorServices>();
        services = fake.get();
        editor = std::make_unique<StompkinAudioProcessorEditor> (processor, std::move (fake));
    }

    // Dismisses any popup a test left open, such as the menus the keyboard test opens, before the
    // editor and processor are destroyed.
    ~NewsHandOver() override { closeOpenMenus(); }

    velmora::QX_NewsFeedComponent& news() { return *editor->window->newsComponent; }

    // Set up to answer with status 200 and the twelve-item body.
    LoopbackHttpServer server { { 200, twelveItems() } };
    ScopedNewsfeedAllowed allowed { server.baseAddress() };
    ScopedDataHome home;
    StompkinAudioProcessor processor;
    // Owned by the editor; kept only to inspect which links it was asked to open.
    FakeEditorServices* services = nullptr;
    std::unique_ptr<StompkinAudioProcessorEditor> editor;
};
} // namespace

// The items are already stored when the editor is built, yet the bell's badge reads 0 until one
// periodicUpdate hands them over, after which it reads 12.
TEST_F (NewsHandOver, FetchedNewsReachesTheBellAtTheNextTick)
{
    ASSERT_TRUE (processor.newsfeed().isStoreReady());
    EXPECT_TRUE (news().isVisible());
    EXPECT_EQ (news().getBounds(), juce::Rectangle<int> (1067, 0, 80, 80));
    EXPECT_EQ (news().badge.getNumber(), 0);

    editor->window->periodicUpdate();
    EXPECT_EQ (news().items.size(), 12);
    EXPECT_EQ (news().badge.getNumber(), 12);
}

// A press followed at once by a mouse exit must not count as reading, so the badge stays at 12. A
// press held until the bell's timer fires marks every item read, in memory and in the saved news
// file, where no newsRead="0" may remain.
TEST_F (NewsHandOver, LookingAtTheMenuForTwoSecondsMarksEverythingRead)
{
    editor->window->periodicUpdate();
    const auto at = Mouse::centre (news());

    news().mouseDown (Mouse::event (news(), at, juce::ModifierKeys::leftButtonModifier));
    news().mouseExit (Mouse::event (news(), at, {})); // clicked and left at once
    editor->window->periodicUpdate();
    EXPECT_EQ (news().badge.getNumber(), 12);
    EXPECT_TRUE (processor.newsfeed().hasUnreadItems());

    news().mouseDown (Mouse::event (news(), at, juce::ModifierKeys::leftButtonModifier));
    news().timerCallback(); // two seconds on the bell
    editor->window->periodicUpdate();
    EXPECT_EQ (news().badge.getNumber(), 0);
    EXPECT_EQ (processor.newsfeed().getUnreadCount(), 0);
    EXPECT_TRUE (processor.newsfeed().getNewsFile().loadFileAsString().contains ("newsRead=\"1\""));
    EXPECT_FALSE (processor.newsfeed().getNewsFile().loadFileAsString().contains ("newsRead=\"0\""));
}

TEST_F (NewsHandOver, ChoosingAnItemOpensItsPage)
{
    editor->window->periodicUpdate();
    // Choosing result 3 opens item 3's page. startsWith accepts anything appended after that
    // address.
    news().menuResult (3);
    ASSERT_EQ (services->opened.size(), 1);
    EXPECT_TRUE (services->opened[0].startsWith ("https://velmora.example/3"));
}

// Asks the logo menu's traverser which component comes next instead of moving real focus. Each of
// Return, Space and Down must be consumed and leave a menu open; closeOpenMenus confirms this and
// closes it before the next key.
TEST_F (NewsHandOver, TheBellIsTheTabStopAfterTheLogoMenuAndOpensFromTheKeyboard)
{
    // The window's own traverser says where Tab goes (without taking the
    // screen's focus, which other test programs may be using).
    auto& w = *editor->window;
    ASSERT_TRUE (news().isVisible());
    const auto traverser = w.logoMenu.createKeyboardFocusTraverser();
    ASSERT_NE (traverser, nullptr);
    EXPECT_EQ (traverser->getNextComponent (&w.logoMenu), &news());
    EXPECT_TRUE (news().getWantsKeyboardFocus());

    for (const auto code : { juce::KeyPress::returnKey, juce::KeyPress::spaceKey, juce::KeyPress::downKey })
    {
        EXPECT_TRUE (news().keyPressed (juce::KeyPress (code)));
        EXPECT_TRUE (closeOpenMenus()) << "key " << code << " opened the news menu";
    }
}
