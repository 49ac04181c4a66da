/*
 * Assembles and drives the main editor surface. The constructor builds the pedal, the small knob
 * row and the preset bar against shared locks and a slider bridge. It routes their user edits to
 * mark the preset modified, listens for host restores and lock changes, and pushes every parameter
 * to the controls once. Afterwards, changes come through the watcher, which periodicUpdate drains
 * on each tick, together with the bypass lamp and a one-time news hand-over. The logo menu
 * dispatches to a web page, the about overlay, settings or a new editor size.
 */
#include "editor/QX_Plugin_Window.h"

#include "editor/BuildInfo.h"
#include "editor/LogoMenu.h"
#include "editor/NativeEditorServices.h"
#include "lookandfeel/EditorColours.h"
#include "lookandfeel/EmbeddedResources.h"
#include "shell/StompkinAudioProcessor.h"

namespace velmora
{

namespace
{
using namespace EditorColours;

// Uses the services passed in when there are any; otherwise it makes native ones tied to this
// window.
std::unique_ptr<EditorServices> nativeServicesUnlessGiven (std::unique_ptr<EditorServices> given, juce::Component* window)
{
    return given != nullptr ? std::move (given) : std::make_unique<NativeEditorServices> (window);
}
} // namespace

// pedal, smallKnobs and presetBar take services, lookAndFeel, locks and sliderBridge by reference.
// Construction follows the header's member order, not this list, and that order declares those
// four first, so they already exist.
QX_Plugin_Window::QX_Plugin_Window (StompkinAudioProcessor& p, std::unique_ptr<EditorServices> givenServices)
    : processor (p),
      services (nativeServicesUnlessGiven (std::move (givenServices), this)),
      lookAndFeel (std::make_unique<pluginLookAndFeel>()),
      locks (p.session()),
      pedal (p, locks, sliderBridge, *lookAndFeel, *this),
      smallKnobs (p, locks, sliderBridge, *lookAndFeel, *this),
      presetBar (p, services->presetDialogs(), *lookAndFeel),
      watcher (p.getParameters())
{
    aboutOverlay.panel.setTexts ("Stompkin", JucePlugin_VersionString, BuildInfo::productBuild(), BuildInfo::frameworkBuild(),
                                 juce::Time::getCompilationDate());
    // The last argument tells the settings window whether the plugin runs as a standalone app
    // rather than inside a host.
    settingsWindow = std::make_unique<QX_SettingsWindow> (this, processor.settings(), services->settingsDialogs(),
                                                          processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone);

    setLookAndFeel (lookAndFeel.get());
    lookAndFeel->applyEditorTheme();

    // logoDrawing can return nothing, so every use of logo, here and in resized, checks for null.
    logo = EmbeddedResources::logoDrawing();
    if (logo != nullptr)
    {
        // Black parts of the drawing become cream. The drawing ignores clicks, so they pass to
        // whatever lies below it.
        logo->replaceColour (juce::Colours::black, cream);
        logo->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*logo);
    }

    // The box paints no background, outline or arrow of its own; only its cream text shows.
    for (auto id : { juce::ComboBox::backgroundColourId, juce::ComboBox::outlineColourId, juce::ComboBox::buttonColourId,
                     juce::ComboBox::arrowColourId })
        logoMenu.setColour (id, juce::Colours::transparentBlack);
    logoMenu.setColour (juce::ComboBox::textColourId, cream);
    logoMenu.setEditableText (false);
    logoMenu.setLookAndFeel (lookAndFeel.get());
    addAndMakeVisible (logoMenu);
    logoMenu.addListener (this);

    versionLabel.setLookAndFeel (lookAndFeel.get());
    versionLabel.setJustificationType (juce::Justification::centred);
    versionLabel.setColour (juce::Label::textColourId, cream);
    versionLabel.setText ("v" JucePlugin_VersionString, juce::dontSendNotification);
    addAndMakeVisible (versionLabel);

    // The parts, bottom to top; the preset bar last, so its help bubbles show over the pedal.
    addAndMakeVisible (pedal);
    addAndMakeVisible (smallKnobs);
    addAndMakeVisible (presetBar);
    // Edits from the pedal's own controls and from sliders routed through the bridge both mark the
    // preset modified.
    const auto edited = [this] { presetBar.markModified(); };
    pedal.onUserEdit = edited;
    sliderBridge.onUserEdit = edited;

    // The bell is always created, because setUpKeyboardAccess, resized and markNewsRead use it. It
    // is only shown while the feed is enabled.
    newsComponent = std::make_unique<QX_NewsFeedComponent> (cream, 24);
    newsComponent->setHelp ("News", this);
    newsComponent->openAddress = [this] (const juce::String& address) { services->openWebPage (address); };
    addChildComponent (*newsComponent);
    newsComponent->setVisible (processor.newsfeed().isEnabled());

    // This must run after newsComponent exists, since it gives the bell a focus order. It also
    // adds focusRing, so the about overlay added next sits above the ring and every part when
    // shown.
    setUpKeyboardAccess();
    addChildComponent (aboutOverlay);

    // The controls follow their parameters; the preset bar follows a host
    // that restores a project while the editor is open (often right after
    // opening it); every control shows its lock.
    watcher.onChange = [this] (const std::vector<int>& changed) { follow (changed); };
    // Both broadcasts go to changeListenerCallback, which tells them apart by source; both are
    // removed in the destructor.
    processor.session().restoredByHost.addChangeListener (this);
    processor.session().locksChanged.addChangeListener (this);
    // Each index from 0 to the parameter count minus one is followed once, so every control starts
    // out showing its parameter's current value.
    std::vector<int> all;
    for (int i = 0; i < processor.getParameters().size(); ++i)
        all.push_back (i);
    follow (all);
}

QX_Plugin_Window::~QX_Plugin_Window()
{
    // Also clears the look-and-feel pointers that the constructor set on the window, the logo menu
    // and the version label.
    processor.session().restoredByHost.removeChangeListener (this);
    processor.session().locksChanged.removeChangeListener (this);
    setLookAndFeel (nullptr);
    logoMenu.setLookAndFeel (nullptr);
    versionLabel.setLookAndFeel (nullptr);
}

void QX_Plugin_Window::setUpKeyboardAccess()
{
    using Shape = FocusRing::Shape;
    const auto knobRing = Pedal::knobRing();
    // The small knob's square grown by 6 pixels on each side, so a knob size of s gives a ring s +
    // 12 across.
    const auto smallKnobRing = juce::Rectangle<float> ((float) WindowLayout::smallKnobSize, (float) WindowLayout::smallKnobSize)
                                   .expanded (6.0f);
    // An 84 x 98 box resized about its centre (42, 49) to 88 x 88. That yields a circle at x -2, y
    // 5: 2 pixels wider on each side, 5 pixels shorter at top and bottom.
    const auto footswitchRing = juce::Rectangle<float> (84.0f, 98.0f).withSizeKeepingCentre (88.0f, 88.0f);
    const auto buttonRing = juce::Rectangle<float> ((float) WindowLayout::barButton, (float) WindowLayout::barButton).reduced (2.0f);
    // Starts 2 pixels down and is 50 high, as wide as the preset menu's layout rectangle.
    const auto menuRing = juce::Rectangle<float> (0.0f, 2.0f, (float) WindowLayout::presetMenu.getWidth(), 50.0f);

    // Tab walks the controls as the eye reads them: the pedal's knobs left to
    // right, its footswitch, the small knobs, then the preset bar, the menu and the news bell.
    // Each part is a focus step of the window; its controls are steps inside it.
    int part = 1;
    // The parts take orders 1, 2 and 3, leaving part at 4 for the logo menu and 5 for the bell.
    // Controls inside each part count from 1 again, so Tab finishes one part before moving to the
    // next.
    for (auto* layer : std::initializer_list<juce::Component*> { &pedal, &smallKnobs, &presetBar })
        layer->setExplicitFocusOrder (part++);
    logoMenu.setExplicitFocusOrder (part);

    // For each control in the given order, this makes it focusable, gives it the next position
    // within its part, and registers with focusRing the ring and shape that ringFor picks for it.
    const auto track = [this] (const std::vector<juce::Component*>& controls, auto ringFor)
    {
        int position = 1;
        for (auto* control : controls)
        {
            control->setWantsKeyboardFocus (true);
            control->setExplicitFocusOrder (position++);
            const auto [ring, shape] = ringFor (control);
            focusRing.track (*control, ring, shape);
        }
    };
    // Only the footswitch gets a different ring from the knobs.
    track (pedal.controls(), [&] (juce::Component* c)
           { return c == pedal.footswitch.get() ? std::pair { footswitchRing, Shape::circle } : std::pair { knobRing, Shape::circle }; });
    track (smallKnobs.controls(), [&] (juce::Component*) { return std::pair { smallKnobRing, Shape::circle }; });
    track (presetBar.controls(), [&] (juce::Component* c)
           { return c == &presetBar.presetMenu ? std::pair { menuRing, Shape::roundedBox } : std::pair { buttonRing, Shape::roundedBox }; });
    logoMenu.setWantsKeyboardFocus (true);
    // The logo menu's ring is its whole layout rectangle, placed at its own origin.
    focusRing.track (logoMenu, { 0.0f, 0.0f, (float) WindowLayout::logoMenu.getWidth(), (float) WindowLayout::logoMenu.getHeight() },
                     Shape::roundedBox);
    // The news bell comes last, after the menu, where the bar ends.
    newsComponent->setExplicitFocusOrder (part + 1);
    newsComponent->setWantsKeyboardFocus (true);
    newsComponent->setTitle ("News");
    const auto bell = (float) WindowLayout::newsBellSize;
    // Inset by a fifth of the bell size on each side; a bell size of 40 gives a 24-pixel circle at
    // (8, 8).
    focusRing.track (*newsComponent, juce::Rectangle<float> (bell, bell).reduced (bell * 0.2f), Shape::circle);
    // As a keyboard focus container, the window uses the explicit orders set above to decide the
    // Tab sequence among its children.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    presetBar.presetMenu.setTitle ("Preset");
    logoMenu.setTitle ("Velmora menu");
    addAndMakeVisible (focusRing);
}

//==============================================================================
void QX_Plugin_Window::paint (juce::Graphics& g)
{
    // Twice the design's pixels where the window is shown enlarged. Only the
    // pictures of the size drawn are decoded, all at once on the first paint
    // (the pedal, knobs and switches paint right after the background).
    const auto resolution = EmbeddedResources::resolutionFor (g);
    EmbeddedResources::decodeAllPictures (resolution);
    const auto picture = EmbeddedResources::image (EmbeddedResources::Picture::background, resolution);
    if (! picture.isValid())
        return;
    const juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // Always drawn into the design-sized box; a higher-resolution picture is scaled down into it.
    g.drawImage (picture, 0, 0, designWidth, designHeight, 0, 0, picture.getWidth(), picture.getHeight());
}

void QX_Plugin_Window::resized()
{
    // These layers span the whole window, so their children are placed in window coordinates, and
    // the about overlay centres its panel in the full area.
    for (auto* layer : std::initializer_list<juce::Component*> { &aboutOverlay, &focusRing, &pedal, &smallKnobs, &presetBar })
        layer->setBounds (getLocalBounds());

    if (logo != nullptr)
    {
        const auto drawing = logo->getDrawableBounds();
        // The drawing's own size times logoScale, fitted centred into a box of that size at the
        // layout's logo position. A drawing of zero width or height is skipped, because there is
        // nothing to fit.
        const auto w = WindowLayout::logoScale * drawing.getWidth(), h = WindowLayout::logoScale * drawing.getHeight();
        if (w > 0.0f && h > 0.0f)
            logo->setTransformToFit (WindowLayout::logo.withSize (w, h), juce::RectanglePlacement::centred);
    }
    logoMenu.setBounds (WindowLayout::logoMenu);

    versionLabel.setFont (EmbeddedResources::regular (20.0f));
    versionLabel.setBounds (WindowLayout::versionLabel);

    // Placed at the top, newsBellOverlap left of the delete button's right edge, so it depends on
    // where the preset bar put that button. While the feed is disabled, the bell's bounds are left
    // alone.
    if (processor.newsfeed().isEnabled())
        newsComponent->setBounds (presetBar.delButton->getRight() - WindowLayout::newsBellOverlap, 0,
                                  WindowLayout::newsBellSize, WindowLayout::newsBellSize);
}

//==============================================================================
void QX_Plugin_Window::follow (const std::vector<int>& changed)
{
    // Every changed index is handed to all three parts in turn.
    for (const auto index : changed)
    {
        pedal.follow (index);
        smallKnobs.follow (index);
        presetBar.follow (index);
    }
}

void QX_Plugin_Window::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A host restore can change the preset, so the menu is re-pointed and the whole window
    // repainted. Any other source is treated as locksChanged.
    if (source == &processor.session().restoredByHost)
    {
        presetBar.syncPresetMenu();
        repaint();
    }
    else
    {
        // A lock changed: every control shows its own again.
        pedal.repaint();
        smallKnobs.repaint();
    }
}

void QX_Plugin_Window::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &logoMenu)
        return;

    const auto id = logoMenu.getSelectedId();
    // Id 0 means nothing is selected. The asynchronous clear below also arrives here with 0 and
    // stops at this check.
    if (id == 0)
        return;
    performLogoMenuAction (id);
    // Cleared at once, so the same entry can be chosen again.
    logoMenu.setSelectedId (0, juce::sendNotificationAsync);
}

void QX_Plugin_Window::performLogoMenuAction (int id)
{
    // Checked in order: a web address first, then about, then settings, then a size. An id
    // matching none of them does nothing. A size entry resizes the parent editor and keeps its
    // position.
    if (const auto address = LogoMenu::addressFor (id); address.isNotEmpty())
        services->openWebPage (address);
    else if (id == LogoMenu::about)
        aboutOverlay.setVisible (true);
    else if (id == LogoMenu::settings)
        settingsWindow->show();
    else if (const auto size = LogoMenu::sizeFor (id); ! size.isEmpty())
        if (auto* editor = getParentComponent())
            editor->setBounds (editor->getX(), editor->getY(), size.getWidth(), size.getHeight());
}

void QX_Plugin_Window::showSizeChoices (juce::Rectangle<int> wanted, juce::Rectangle<int> largest)
{
    logoMenu.setSizes (wanted, largest);
}

//==============================================================================
void QX_Plugin_Window::periodicUpdate()
{
    // Pending parameter values are delivered first, so controls are current before the lamp and
    // news are handled in the same tick.
    watcher.deliverPending();
    pedal.showLamp (processor.isHostBypassed());
    deliverNews();
    markNewsRead();
}

void QX_Plugin_Window::deliverNews()
{
    auto& store = processor.newsfeed();
    // Runs at most once: when the store is ready, the items, marks and unread count go to the
    // bell, and newsShown stops later ticks.
    if (newsShown || ! store.isStoreReady())
        return;

    newsComponent->setNews (store.getItems(), store.getStoredMarks());
    newsComponent->badge.setNumber (store.getUnreadCount());
    newsComponent->repaint();
    newsShown = true;
}

void QX_Plugin_Window::markNewsRead()
{
    // Also runs at most once, and only after the bell reports the news as seen. The store marks
    // everything read, the bell reloads its marks and badge, and newsSaved stops repeats.
    if (newsSaved || ! newsComponent->newsSeen)
        return;

    auto& store = processor.newsfeed();
    store.markAllRead(); // takes the store's lock for the whole write
    newsComponent->setStoredMarks (store.getStoredMarks());
    newsComponent->badge.setNumber (store.getUnreadCount());
    newsComponent->repaint();
    repaint();
    newsSaved = true;
}

} // namespace velmora
