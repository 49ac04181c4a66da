#pragma once

#include "lookandfeel/helpPopupDisplayComponent.h"
#include "newsfeed/NewsItem.h"
#include "newsfeed/notificationIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmora
{

/** The news bell: a badge with the unread count, a "News" bubble on hover,
    and a menu of the fetched items that opens an item's page. Once the menu
    has been open for two seconds without the pointer leaving, `newsSeen` is
    set and the editor marks everything read. */
class QX_NewsFeedComponent : public juce::Component,
                             public juce::Timer
{
public:
    using newsHelpPopupDisplayComponent = helpPopupDisplayComponent;

    enum HoverState
    {
        idle = 0,
        waitingToMarkSeen = 1,
        waitingToShowHelp = 2
    };

    static constexpr int helpDelayMs = 500;
    static constexpr int seenDelayMs = 2000;
    static constexpr const char* noNewsText = "No news to display";

    explicit QX_NewsFeedComponent (juce::Colour textColour, int glyphSize = 12);
    ~QX_NewsFeedComponent() override;

    void setHelp (const juce::String& text, juce::Component* parentForBubble);
    void setNews (const juce::Array<NewsItem>& newItems, const juce::Array<StoredNewsMark>& marks);
    void setStoredMarks (const juce::Array<StoredNewsMark>& marks);

    /** The menu as it would open now; ids are item positions counted from 1. */
    juce::PopupMenu buildNewsMenu() const;
    void showNewsMenu();
    void menuResult (int result);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    /** Return, space or the down arrow open the menu, as a click does. */
    bool keyPressed (const juce::KeyPress&) override;
    void timerCallback() override;

    newsHelpPopupDisplayComponent* getHelpBubble() const noexcept { return bubble.get(); }

    /** Hands a chosen item's checked, re-encoded address to the browser (the
        editor's services); nothing is opened while it is not set. */
    std::function<void (const juce::String&)> openAddress;

    juce::Colour textColour;
    int glyphSize;
    juce::Point<float> scale { 1.0f, 1.0f };
    bool compact = false;
    bool helpEnabled = false;
    juce::String helpText;
    juce::Component* bubbleParent = nullptr;
    int hoverState = idle;
    bool newsSeen = false;
    juce::Array<NewsItem> items;
    juce::Array<StoredNewsMark> storedMarks;
    notificationIcon badge;

private:
    const StoredNewsMark* markFor (juce::int32 id) const;
    juce::Image starImage() const;
    juce::Image dotImage() const;
    void showHelpBubble();
    void openMenu();

    std::unique_ptr<newsHelpPopupDisplayComponent> bubble;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QX_NewsFeedComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QX_NewsFeedComponent)
};

} // namespace velmora
