#include "editor/EditorTestSupport.h"
#include "lookandfeel/EditorColours.h"
#include "lookandfeel/pluginLookAndFeel.h"
#include "newsfeed/QX_NewsFeedComponent.h"

#include <gtest/gtest.h>

using namespace testing_support;
using velmora::NewsItem;
using velmora::QX_NewsFeedComponent;
using velmora::StoredNewsMark;

namespace
{
class NewsFeedComponentTest : public ::testing::Test
{
protected:
    NewsFeedComponentTest()
    {
        look.applyEditorTheme();
        window.setLookAndFeel (&look);
        window.setBounds (0, 0, 1400, 1080);
        window.addAndMakeVisible (news);
        news.setBounds (1067, 0, 80, 80);
        news.setHelp ("News", &window);
        news.openAddress = [this] (const juce::String& address) { opened.add (address); };
    }

    ~NewsFeedComponentTest() override
    {
        closeOpenMenus();
        window.setLookAndFeel (nullptr);
    }

    static NewsItem item (int id, const juce::String& url, bool ours)
    {
        NewsItem i;
        i.id = id;
        i.title = "Item " + juce::String (id);
        i.url = url;
        i.forThisPlugin = ours;
        return i;
    }

    juce::MouseEvent at() { return Mouse::event (news, Mouse::centre (news), {}); }

    velmora::pluginLookAndFeel look;
    juce::Component window;
    QX_NewsFeedComponent news { velmora::EditorColours::cream, 24 };
    juce::StringArray opened;
};
} // namespace

TEST_F (NewsFeedComponentTest, BadgeShowsNothingForZeroAndTheCountInRed)
{
    const auto red = [] (juce::Colour c) { return closeTo (c, juce::Colour (0xFFB22C2C), 4); };
    news.badge.setNumber (0);
    EXPECT_EQ (countPixels (snapshot (news.badge), news.badge.getLocalBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);

    news.badge.setNumber (12);
    const auto image = snapshot (news.badge);
    EXPECT_EQ (news.badge.getBounds(), juce::Rectangle<int> (40, 4, 26, 26));
    EXPECT_GT (countPixels (image, image.getBounds(), red), 26 * 26 / 2);
    EXPECT_GT (countPixels (image, image.getBounds().reduced (4), [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200; }), 10)
        << "white digits on the badge";
}

TEST_F (NewsFeedComponentTest, HelpBubbleNeedsHalfASecondOfHover)
{
    news.mouseEnter (at()); // leave after 400 ms: the timer has not fired yet
    EXPECT_EQ (news.getTimerInterval(), QX_NewsFeedComponent::helpDelayMs);
    news.mouseExit (at());
    EXPECT_FALSE (news.isTimerRunning());
    EXPECT_EQ (news.getHelpBubble(), nullptr);

    news.mouseEnter (at()); // stay 600 ms
    news.timerCallback();
    ASSERT_NE (news.getHelpBubble(), nullptr);
    EXPECT_EQ (news.getHelpBubble()->getParentComponent(), &window);
    EXPECT_EQ (news.getHelpBubble()->getText(), "News");
    EXPECT_GT (news.getHelpBubble()->getBounds().getCentreY(), news.getBottom());
    EXPECT_FALSE (news.newsSeen);
}

TEST_F (NewsFeedComponentTest, NewsCountsAsSeenOnlyWhenThePointerStaysTwoSeconds)
{
    news.mouseDown (at());
    EXPECT_TRUE (closeOpenMenus()) << "the click opened the menu";
    news.mouseExit (at()); // moved away at once
    EXPECT_FALSE (news.isTimerRunning());
    EXPECT_FALSE (news.newsSeen);

    news.mouseDown (at());
    EXPECT_EQ (news.getTimerInterval(), QX_NewsFeedComponent::seenDelayMs);
    news.timerCallback(); // two seconds later, still on the bell
    EXPECT_TRUE (news.newsSeen);
}

TEST_F (NewsFeedComponentTest, MenuMarksOursWithAStarUnreadWithADotAndReadNewsInGrey)
{
    news.setNews ({ item (1, "https://velmora.example/1", true), item (2, "https://velmora.example/2", false),
                    item (3, "https://velmora.example/3", false), item (4, "https://velmora.example/4", true) },
                  { StoredNewsMark { 3, true, false }, StoredNewsMark { 4, true, true } });

    std::vector<std::tuple<int, bool, bool>> seen; // id, has image, grey
    const auto menu = news.buildNewsMenu();
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        seen.emplace_back (items.getItem().itemID, items.getItem().image != nullptr,
                           items.getItem().colour == juce::Colour (0xFFACACAC));
    EXPECT_EQ (seen, (std::vector<std::tuple<int, bool, bool>> { { 1, true, false }, { 2, true, false },
                                                                 { 3, false, true }, { 4, true, false } }));
}

// Every chosen item goes to the opener, which checks it and tells the user
// about an address it refuses (before, such a click silently did nothing).
TEST_F (NewsFeedComponentTest, ChoosingAnItemHandsItsAddressToTheOpenerAndNothingElseDoes)
{
    news.setNews ({ item (1, "https://velmora.example/1?utm_campaign=x", false), item (2, "javascript:alert(1)", false),
                    item (3, {}, false) },
                  {});
    for (const int result : { 0, 1, 2, 3, 4, -1 })
        news.menuResult (result);
    juce::StringArray expected;
    for (const auto* address : { "https://velmora.example/1?utm_campaign=x", "javascript:alert(1)", "" })
        expected.add (address);
    EXPECT_EQ (opened, expected);
}

TEST_F (NewsFeedComponentTest, EmptyNewsOffersOneLineThatOpensNothing)
{
    const auto menu = news.buildNewsMenu();
    juce::PopupMenu::MenuItemIterator items (menu);
    ASSERT_TRUE (items.next());
    EXPECT_EQ (items.getItem().text, QX_NewsFeedComponent::noNewsText);
    EXPECT_FALSE (items.next());
    news.menuResult (1);
    EXPECT_TRUE (opened.isEmpty());
}
