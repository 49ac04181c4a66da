#include "newsfeed/QX_NewsFeedComponent.h"

#include "io/WebAddress.h"

#include "lookandfeel/EmbeddedResources.h"

namespace velmora
{

namespace
{
const juce::juce_wchar bellGlyph = 0xF0A2;
const juce::Colour readNewsColour { 0xFFACACAC };
const juce::Colour starColour { 0xFFC8C842 };
const juce::Colour dotColour { 0xFF42A2C8 };
} // namespace

QX_NewsFeedComponent::QX_NewsFeedComponent (juce::Colour colour, int size)
    : textColour (colour), glyphSize (size)
{
    addAndMakeVisible (badge);
}

QX_NewsFeedComponent::~QX_NewsFeedComponent()
{
    stopTimer();
    bubble.reset();
}

void QX_NewsFeedComponent::setHelp (const juce::String& text, juce::Component* parentForBubble)
{
    helpText = text;
    bubbleParent = parentForBubble;
    helpEnabled = true;
}

void QX_NewsFeedComponent::setNews (const juce::Array<NewsItem>& newItems, const juce::Array<StoredNewsMark>& marks)
{
    items = newItems;
    storedMarks = marks;
}

void QX_NewsFeedComponent::setStoredMarks (const juce::Array<StoredNewsMark>& marks)
{
    storedMarks = marks;
}

//==============================================================================
void QX_NewsFeedComponent::paint (juce::Graphics& g)
{
    g.setColour (textColour);
    g.setFont (EmbeddedResources::icons ((float) glyphSize * scale.x));
    g.drawFittedText (juce::String::charToString (bellGlyph), getLocalBounds(), juce::Justification::centred, 1);
}

void QX_NewsFeedComponent::resized()
{
    badge.setBounds (getWidth() / 2, 4, getWidth() / 3, getWidth() / 3);
}

void QX_NewsFeedComponent::mouseEnter (const juce::MouseEvent&)
{
    if (helpEnabled)
    {
        hoverState = waitingToShowHelp;
        startTimer (helpDelayMs);
    }
}

void QX_NewsFeedComponent::mouseExit (const juce::MouseEvent&)
{
    if (helpEnabled)
    {
        bubble.reset();
        stopTimer();
    }
}

void QX_NewsFeedComponent::mouseDown (const juce::MouseEvent&)
{
    openMenu();
}

bool QX_NewsFeedComponent::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::returnKey && key != juce::KeyPress::spaceKey && key != juce::KeyPress::downKey)
        return false;
    openMenu();
    return true;
}

void QX_NewsFeedComponent::openMenu()
{
    if (helpEnabled)
        bubble.reset();
    showNewsMenu();
    // The news counts as seen once the menu has stayed open for a while
    // without the pointer leaving the bell.
    hoverState = waitingToMarkSeen;
    startTimer (seenDelayMs);
}

void QX_NewsFeedComponent::timerCallback()
{
    if (hoverState == waitingToShowHelp && helpEnabled)
        showHelpBubble();
    if (hoverState == waitingToMarkSeen && ! newsSeen)
        newsSeen = true;

    hoverState = idle;
    stopTimer();
}

void QX_NewsFeedComponent::showHelpBubble()
{
    bubble = std::make_unique<newsHelpPopupDisplayComponent> (*this, juce::Font (compact ? 12.0f : 24.0f, juce::Font::plain));
    if (bubbleParent != nullptr)
        bubbleParent->addAndMakeVisible (*bubble);
    else
        bubble->addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
    bubble->setVisible (true);
    bubble->setText (helpText);
    bubble->setPosition (this, 15, 10);
    bubble->repaint();
}

//==============================================================================
const StoredNewsMark* QX_NewsFeedComponent::markFor (juce::int32 id) const
{
    for (const auto& mark : storedMarks)
        if (mark.id == id)
            return &mark;
    return nullptr;
}

juce::Image QX_NewsFeedComponent::starImage() const
{
    const int w = (int) (15.0f * scale.x), h = (int) (15.0f * scale.y);
    juce::Image image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    juce::Path star;
    star.addStar (image.getBounds().toFloat().getCentre(), 5, 0.2f * (float) h, 0.45f * (float) h);
    juce::Graphics g (image);
    g.setColour (starColour);
    g.fillPath (star);
    return image;
}

juce::Image QX_NewsFeedComponent::dotImage() const
{
    const int w = (int) (8.0f * scale.x), h = (int) (8.0f * scale.y);
    juce::Image image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    juce::Graphics g (image);
    g.setColour (dotColour);
    g.fillEllipse (image.getBounds().toFloat());
    return image;
}

juce::PopupMenu QX_NewsFeedComponent::buildNewsMenu() const
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());
    if (items.isEmpty())
    {
        menu.addItem (1, noNewsText);
        return menu;
    }

    for (int i = 0; i < items.size(); ++i)
    {
        const auto& item = items.getReference (i);
        const auto* mark = markFor (item.id);
        if (mark != nullptr && mark->read && ! item.forThisPlugin)
        {
            menu.addColouredItem (i + 1, item.title, readNewsColour);
            continue;
        }
        juce::PopupMenu::Item entry (item.title);
        entry.itemID = i + 1;
        entry.image = std::make_unique<juce::DrawableImage> (item.forThisPlugin ? starImage() : dotImage());
        menu.addItem (std::move (entry));
    }
    return menu;
}

void QX_NewsFeedComponent::showNewsMenu()
{
    const int itemHeight = (int) ((compact ? 30.0f : 40.0f) * scale.y);
    buildNewsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withStandardItemHeight (itemHeight),
                                   [safeThis = juce::WeakReference<QX_NewsFeedComponent> (this)] (int result)
                                   {
                                       if (safeThis != nullptr)
                                           safeThis->menuResult (result);
                                   });
}

void QX_NewsFeedComponent::menuResult (int result)
{
    if (result < 1 || result > items.size())
        return;
    // The opener takes only real web pages, whatever the service sent, and
    // tells the user about any other.
    if (openAddress)
        openAddress (items.getReference (result - 1).url);
}

} // namespace velmora
