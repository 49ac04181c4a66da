#include "editor/QX_Plugin_Window.h"

#include "editor/LogoMenu.h"
#include "editor/NativeEditorServices.h"
#include "lookandfeel/EditorColours.h"
#include "shell/StompkinAudioProcessor.h"

namespace velmora
{

namespace
{
using namespace EditorColours;
const juce::Colour smallKnobBackground { 0xCCABA69E }; // cream darkened by 1 / 1.4, alpha 0xCC
const juce::Colour hqOffText { 0x80F0E9DE };

juce::String glyph (juce::juce_wchar code) { return juce::String::charToString (code); }

/** A small knob's value under it: the parameter's text, with a plus on a
    gain above 0 dB so a boost reads as one. */
juce::String captionValue (const QX_FloatParameterBase& parameter)
{
    const auto text = parameter.getText (parameter.getValue(), 2);
    const auto boost = parameter.unitSuffix == "dB" && text.getDoubleValue() > 0.0;
    return boost ? "+" + text : text;
}

std::unique_ptr<EditorServices> nativeServicesUnlessGiven (std::unique_ptr<EditorServices> given, juce::Component* window)
{
    return given != nullptr ? std::move (given) : std::make_unique<NativeEditorServices> (window);
}
} // namespace

QX_Plugin_Window::QX_Plugin_Window (StompkinAudioProcessor& p, std::unique_ptr<EditorServices> givenServices)
    : processor (p),
      services (nativeServicesUnlessGiven (std::move (givenServices), this)),
      lookAndFeel (std::make_unique<pluginLookAndFeel>()),
      presetMenu (services->presetDialogs()),
      presetLibrary (p, presetMenu, services->presetDialogs())
{
    aboutOverlay.panel.setTexts ("Stompkin", JucePlugin_VersionString, juce::Time::getCompilationDate());
    buildTime = juce::Time::getCompilationDate();
    settingsWindow = std::make_unique<QX_SettingsWindow> (this, *processor.settings, services->settingsDialogs());

    setLookAndFeel (lookAndFeel.get());
    lookAndFeel->applyEditorTheme();
    random.setSeed ((juce::int64) juce::Time::getMillisecondCounter());

    logo = EmbeddedResources::logoDrawing();
    if (logo != nullptr)
    {
        logo->replaceColour (juce::Colours::black, cream);
        logo->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*logo);
    }

    for (auto id : { juce::ComboBox::backgroundColourId, juce::ComboBox::outlineColourId, juce::ComboBox::buttonColourId,
                     juce::ComboBox::arrowColourId })
        logoMenu.setColour (id, juce::Colours::transparentBlack);
    logoMenu.setColour (juce::ComboBox::textColourId, cream);
    logoMenu.setEditableText (false);
    logoMenu.setLookAndFeel (lookAndFeel.get());
    addAndMakeVisible (logoMenu);
    logoMenu.addListener (this);

    presetLibrary.rescanPresets();
    addAndMakeVisible (presetMenu);
    presetMenu.setName ("presetMenu");
    presetMenu.addListener (this);
    presetMenu.setEditableText (false);
    presetMenu.setJustificationType (juce::Justification::centred);
    presetMenu.setLookAndFeel (lookAndFeel.get());
    for (auto id : { juce::ComboBox::backgroundColourId, juce::ComboBox::outlineColourId, juce::ComboBox::buttonColourId })
        presetMenu.setColour (id, juce::Colours::transparentBlack);
    presetMenu.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xFFECECEC));
    presetMenu.setColour (juce::ComboBox::textColourId, cream);
    presetMenu.setTextWhenNothingSelected ("Default");
    presetMenu.selectPosition (0);
    syncPresetMenu();

    createPresetBar();

    versionLabel.setLookAndFeel (lookAndFeel.get());
    versionLabel.setJustificationType (juce::Justification::centred);
    versionLabel.setColour (juce::Label::textColourId, cream);
    versionLabel.setText ("v" JucePlugin_VersionString, juce::dontSendNotification);
    addAndMakeVisible (versionLabel);

    newsComponent = std::make_unique<QX_NewsFeedComponent> (cream, 24);
    newsComponent->setHelp ("News", this);
    newsComponent->openAddress = [this] (const juce::String& address) { services->openWebPage (address); };
    addChildComponent (*newsComponent);
    newsComponent->setVisible (processor.newsfeedProcessor.isEnabled());

    createPedal();
    createSmallKnobs();
    locks.restoreFrom (processor.lockedParameters);

    setUpKeyboardAccess();
    addChildComponent (aboutOverlay);

    // A host that opens the editor right after creating the plug-in may
    // deliver the project's state a moment later: look at the preset again then.
    resyncPending = juce::Time::getMillisecondCounter() - processor.constructionTime < resyncWindowMs;
    sliderBridge.onUserEdit = [this] { userStartedEditing(); };
    followParameters();
}

QX_Plugin_Window::~QX_Plugin_Window()
{
    setLookAndFeel (nullptr);
    presetMenu.setLookAndFeel (nullptr);
    logoMenu.setLookAndFeel (nullptr);
    versionLabel.setLookAndFeel (nullptr);
    for (auto* knob : filmStripKnobs)
        knob->setLookAndFeel (nullptr);
}

//==============================================================================
std::unique_ptr<QX_TextButton> QX_Plugin_Window::makePresetBarButton (const juce::String& name, const juce::String& text,
                                                                      const juce::String& help)
{
    auto button = std::make_unique<QX_TextButton> (cream, cream);
    addAndMakeVisible (*button);
    button->setName (name);
    button->setButtonText (text);
    button->setClickingTogglesState (true);
    button->addListener (this);
    button->setHelp (help, this);
    button->laf.setColour (juce::BubbleComponent::backgroundColourId, darkTranslucent);
    button->laf.setColour (juce::BubbleComponent::outlineColourId, creamTranslucent);
    button->laf.setColour (juce::TooltipWindow::textColourId, creamTranslucent);
    return button;
}

void QX_Plugin_Window::createPresetBar()
{
    prevButton = makePresetBarButton ("prevButton", glyph (0xF0D9), "Previous Preset");
    nextButton = makePresetBarButton ("nextButton", glyph (0xF0DA), "Next Preset");
    saveButton = makePresetBarButton ("saveButton", glyph (0xF0C7), "Save Preset");
    delButton = makePresetBarButton ("delButton", glyph (0xF00D), "Delete Preset");
    randButton = makePresetBarButton ("randButton", glyph (0xF074), "Randomize");
    resetButton = makePresetBarButton ("resetButton", glyph (0xF01E), "Reset Preset");
    hqButton = makePresetBarButton ("hqButton", "HQ", "Oversampling");
    hqButton->setToggleState (processor.hq->getValue() > 0.5f, juce::dontSendNotification);
    hqButton->laf.setColour (juce::TextButton::textColourOnId, cream);
    hqButton->laf.setColour (juce::TextButton::textColourOffId, hqOffText);
}

std::unique_ptr<FilmStripKnob> QX_Plugin_Window::makeFilmStripKnob (EmbeddedResources::Knob strip,
                                                                    QX_FloatParameterBase* parameter,
                                                                    const juce::String& name)
{
    auto knob = std::make_unique<FilmStripKnob> (
        FilmStrip (EmbeddedResources::knobStrip (strip, 1), &EmbeddedResources::knobStrip (strip, 2)), parameter);
    addAndMakeVisible (*knob);
    knob->setName (name);
    knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob->setRange (0.0, 1.0, 0.0);
    knob->setTextValueSuffix ({});
    knob->setDoubleClickReturnValue (true, parameter->getDefaultValue(), juce::ModifierKeys::altModifier);
    knob->setLookAndFeel (lookAndFeel.get());
    knob->setupPopups (this);
    knob->menuEnabled = true;
    knob->setOpaque (true);
    sliderBridge.bind (*knob, parameter);
    locks.addControl (parameter, &knob->contextMenu.unlockAllRequested);
    filmStripKnobs.add (knob.get());
    return knob;
}

void QX_Plugin_Window::createPedal()
{
    pedalBody.setName ("Plugin BG");
    pedalBody.picture = [] (int resolution) { return EmbeddedResources::image (EmbeddedResources::Picture::pedalBody, resolution); };
    pedalBody.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (pedalBody);

    driveKnob = makeFilmStripKnob (EmbeddedResources::Knob::drive, processor.dist, "distDriveSlider");
    levelKnob = makeFilmStripKnob (EmbeddedResources::Knob::level, processor.level, "distLevelSlider");
    toneKnob = makeFilmStripKnob (EmbeddedResources::Knob::tone, processor.tonelo, "distToneSlider");

    using Picture = EmbeddedResources::Picture;
    lamp = std::make_unique<QX_Animation> (
        FilmStrip (EmbeddedResources::image (Picture::lampStrip), 2, false, EmbeddedResources::image (Picture::lampStrip, 2)));
    lamp->setName ("lamp");
    lamp->addKeyListener (lamp.get());
    lamp->setOpaque (true);
    addAndMakeVisible (*lamp);

    footswitch = std::make_unique<QX_ImageButton> ("footswitch", processor.power);
    footswitch->setImages (true, true, true, EmbeddedResources::image (Picture::footswitchNormal), 1.0f,
                           juce::Colours::transparentBlack, juce::Image(), 1.0f, juce::Colours::transparentBlack,
                           EmbeddedResources::image (Picture::footswitchPressed), 1.0f,
                           juce::Colours::transparentBlack, 0.0f);
    footswitch->setSharperImages (EmbeddedResources::image (Picture::footswitchNormal, 2),
                                  EmbeddedResources::image (Picture::footswitchPressed, 2));
    footswitch->addListener (this);
    footswitch->setClickingTogglesState (false);
    footswitch->setOpaque (true);
    addAndMakeVisible (*footswitch);
    locks.addControl (processor.power, &footswitch->contextMenu->unlockAllRequested);
    footswitchList.add (footswitch.get());
}

std::unique_ptr<QX_ColorKnob> QX_Plugin_Window::makeSmallKnob (QX_ResizableLabel& caption,
                                                               QX_FloatParameterBase* parameter, double resetValue)
{
    caption.setJustificationType (juce::Justification::centred);
    caption.setColour (juce::Label::textColourId, cream);
    addAndMakeVisible (caption);

    auto knob = std::make_unique<QX_ColorKnob> (smallKnobBackground, cream, parameter);
    knob->setRange (0.0, 1.0, 0.0);
    knob->setDoubleClickReturnValue (true, resetValue, juce::ModifierKeys::altModifier);
    knob->menuEnabled = true;
    addAndMakeVisible (*knob);
    sliderBridge.bind (*knob);
    // Small knobs lock through the same table as the pedal's, so a lock set
    // here also protects the parameter from presets, states and randomise.
    locks.addControl (parameter, &knob->menuUnlockAllRequested);
    return knob;
}

void QX_Plugin_Window::createSmallKnobs()
{
    inKnob = makeSmallKnob (inLabel, processor.igain, 0.5);
    outKnob = makeSmallKnob (outLabel, processor.ogain, 0.5);
    mixKnob = makeSmallKnob (mixLabel, processor.mix, 1.0);
    gateKnob = makeSmallKnob (gateLabel, processor.comp, 0.0);
}

std::array<QX_Plugin_Window::SmallKnob, 4> QX_Plugin_Window::smallKnobs()
{
    return { SmallKnob { *inKnob, inLabel, "IN" }, SmallKnob { *outKnob, outLabel, "OUT" },
             SmallKnob { *mixKnob, mixLabel, "MIX" }, SmallKnob { *gateKnob, gateLabel, "GATE" } };
}

void QX_Plugin_Window::setUpKeyboardAccess()
{
    using Shape = FocusRing::Shape;
    const auto knobRing = juce::Rectangle<float> (213.0f, 181.0f).withSizeKeepingCentre (176.0f, 176.0f);
    const auto smallKnobRing = juce::Rectangle<float> (34.0f, 34.0f).expanded (6.0f);
    const auto footswitchRing = juce::Rectangle<float> (84.0f, 98.0f).withSizeKeepingCentre (88.0f, 88.0f);
    const auto buttonRing = juce::Rectangle<float> (54.0f, 54.0f).reduced (2.0f);

    // Tab walks the controls as the eye reads them: the pedal's knobs left to
    // right, its footswitch, the small knobs, then the preset bar and the menu.
    struct Stop
    {
        juce::Component* control;
        juce::Rectangle<float> ring;
        Shape shape;
    };
    const Stop order[] = {
        { levelKnob.get(), knobRing, Shape::circle },      { toneKnob.get(), knobRing, Shape::circle },
        { driveKnob.get(), knobRing, Shape::circle },      { footswitch.get(), footswitchRing, Shape::circle },
        { gateKnob.get(), smallKnobRing, Shape::circle },  { inKnob.get(), smallKnobRing, Shape::circle },
        { outKnob.get(), smallKnobRing, Shape::circle },   { mixKnob.get(), smallKnobRing, Shape::circle },
        { hqButton.get(), buttonRing, Shape::roundedBox }, { randButton.get(), buttonRing, Shape::roundedBox },
        { resetButton.get(), buttonRing, Shape::roundedBox }, { prevButton.get(), buttonRing, Shape::roundedBox },
        { &presetMenu, { 0.0f, 2.0f, 450.0f, 50.0f }, Shape::roundedBox },
        { nextButton.get(), buttonRing, Shape::roundedBox }, { saveButton.get(), buttonRing, Shape::roundedBox },
        { delButton.get(), buttonRing, Shape::roundedBox }, { &logoMenu, { 0.0f, 0.0f, 206.0f, 58.0f }, Shape::roundedBox },
    };
    int position = 1;
    for (const auto& stop : order)
    {
        stop.control->setWantsKeyboardFocus (true);
        stop.control->setExplicitFocusOrder (position++);
        focusRing.track (*stop.control, stop.ring, stop.shape);
    }
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    // What a screen reader calls the controls whose faces are pictures or icons.
    for (auto* button : { prevButton.get(), nextButton.get(), saveButton.get(), delButton.get(), randButton.get(),
                          resetButton.get(), hqButton.get() })
        button->setTitle (button->helpText);
    presetMenu.setTitle ("Preset");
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
    g.drawImage (picture, 0, 0, designWidth, designHeight, 0, 0, picture.getWidth(), picture.getHeight());
}

void QX_Plugin_Window::resized()
{
    aboutOverlay.setBounds (getLocalBounds());
    focusRing.setBounds (getLocalBounds());

    if (logo != nullptr)
    {
        const auto drawing = logo->getDrawableBounds();
        const auto w = 0.24f * drawing.getWidth(), h = 0.24f * drawing.getHeight();
        if (w > 0.0f && h > 0.0f)
            logo->setTransformToFit ({ 24.0f, 24.0f, w, h }, juce::RectanglePlacement::centred);
    }
    logoMenu.setBounds (20, 20, 206, 58);

    layOutPresetBar();

    versionLabel.setFont (EmbeddedResources::regular (20.0f));
    versionLabel.setBounds ((getWidth() - 496) / 2, presetMenu.getY() + 40, 496, presetMenu.getHeight());

    layOutPedal();
    layOutSmallKnobs();
}

void QX_Plugin_Window::layOutPresetBar()
{
    presetMenu.setBounds ((int) ((float) getWidth() * 0.5f - 225.0f), 12, 450, 54);
    const auto m = presetMenu.getBounds();
    const int s = m.getHeight();

    prevButton->setBounds (m.getX() - s, m.getY(), s, s);
    nextButton->setBounds (m.getRight(), m.getY(), s, s);
    saveButton->setBounds (nextButton->getRight(), m.getY(), s, s);
    delButton->setBounds (saveButton->getRight(), m.getY(), s, s);
    resetButton->setBounds (prevButton->getX() - s, m.getY(), s, s);
    randButton->setBounds (resetButton->getX() - s, m.getY(), s, s);
    hqButton->setBounds (randButton->getX() - s, m.getY() - 2, s, s);

    prevButton->laf.font = EmbeddedResources::icons (36.0f);
    nextButton->laf.font = EmbeddedResources::icons (36.0f);
    saveButton->laf.font = EmbeddedResources::icons (28.0f);
    delButton->laf.font = EmbeddedResources::icons (28.0f);
    randButton->laf.font = EmbeddedResources::icons (24.0f);
    resetButton->laf.font = EmbeddedResources::icons (24.0f);
    hqButton->laf.font = EmbeddedResources::bold (24.0f);

    if (processor.newsfeedProcessor.isEnabled())
        newsComponent->setBounds (delButton->getRight() - 20, 0, 80, 80);
}

void QX_Plugin_Window::layOutPedal()
{
    pedalBody.scale = 1.0f;
    pedalBody.setSize (EmbeddedResources::pedalBodyWidth, EmbeddedResources::pedalBodyHeight);
    pedalBody.setCentrePosition (getLocalBounds().getCentre());
    pedalBody.repaint();

    const int frameWidth = EmbeddedResources::knobFrameWidth, frameHeight = EmbeddedResources::knobFrameHeight;
    levelKnob->setBounds (398, 172, frameWidth, frameHeight);
    toneKnob->setBounds (618, 172, frameWidth, frameHeight);
    driveKnob->setBounds (828, 172, frameWidth, frameHeight);

    lamp->setBounds (684, 610, 42, 43);
    footswitch->setBounds (658, 782, 84, 98);
}

void QX_Plugin_Window::layOutSmallKnobs()
{
    const auto captionFont = EmbeddedResources::regular (24.0f).withExtraKerningFactor (0.1f);
    const int y = 996, w = 110, h = 24;
    const int inX = (int) ((float) getWidth() * 0.5f - 104.0f);
    inLabel.setBounds (inX, y, w, h);
    gateLabel.setBounds (inX - w, y, w, h);
    outLabel.setBounds (inX + w, y, w, h);
    mixLabel.setBounds (inX + 2 * w, y, w, h);

    for (auto& small : smallKnobs())
    {
        small.caption.setFont (captionFont);
        small.knob.setBounds (small.caption.getX() + 55 - 1 - 17, inLabel.getBottom() + 6, 34, 34);
    }
}

//==============================================================================
void QX_Plugin_Window::userStartedEditing()
{
    processor.settings->presetModified = true;
    presetLibrary.markPresetModified (true);
}

void QX_Plugin_Window::toggleFootswitch()
{
    auto* power = processor.power;
    const auto newValue = power->getValue() > 0.5f ? 0.0f : 1.0f;
    power->beginChangeGesture();
    power->setValueNotifyingHost (newValue);
    power->endChangeGesture();
    userStartedEditing();
}

void QX_Plugin_Window::buttonClicked (juce::Button* button)
{
    if (button == prevButton.get())
        presetLibrary.selectPreviousPreset();
    else if (button == nextButton.get())
        presetLibrary.selectNextPreset();
    else if (button == saveButton.get())
        presetLibrary.savePresetAs();
    else if (button == delButton.get())
        presetLibrary.deleteCurrentPreset();
    else if (button == randButton.get())
        presetLibrary.randomizeParameters (random);
    else if (button == resetButton.get())
        presetLibrary.reloadCurrentPreset();
    else if (button == footswitch.get())
        toggleFootswitch();
    else if (button == hqButton.get())
        processor.hq->setValueNotifyingHost (hqButton->getToggleState() ? 1.0f : 0.0f); // a mode, not a sound edit
}

void QX_Plugin_Window::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &presetMenu)
    {
        if (presetLibrary.loadSelectedPreset())
            presetName = processor.currentPresetName;
    }
    else if (box == &logoMenu)
    {
        const auto id = logoMenu.getSelectedId();
        if (id == 0)
            return;
        performLogoMenuAction (id);
        // Cleared at once, so the same entry can be chosen again.
        logoMenu.setSelectedId (0, juce::sendNotificationAsync);
    }
}

void QX_Plugin_Window::performLogoMenuAction (int id)
{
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
void QX_Plugin_Window::syncPresetMenu()
{
    presetName = presetLibrary.syncPresetMenu();
}

void QX_Plugin_Window::periodicUpdate()
{
    if (resyncPending)
    {
        syncPresetMenu();
        repaint();
        resyncPending = false;
    }

    locks.update (processor.lockedParameters);
    deliverNews();
    markNewsRead();
    followParameters();
}

void QX_Plugin_Window::deliverNews()
{
    auto& store = processor.newsfeedProcessor;
    if (newsShown || ! store.isStoreReady())
        return;

    newsComponent->setNews (store.getItems(), store.getStoredMarks());
    newsComponent->badge.setNumber (store.getUnreadCount());
    newsComponent->repaint();
    newsShown = true;
}

void QX_Plugin_Window::markNewsRead()
{
    if (newsSaved || ! newsComponent->newsSeen)
        return;

    auto& store = processor.newsfeedProcessor;
    store.markAllRead(); // takes the store's lock for the whole write
    newsComponent->setStoredMarks (store.getStoredMarks());
    newsComponent->badge.setNumber (store.getUnreadCount());
    newsComponent->repaint();
    repaint();
    newsSaved = true;
}

void QX_Plugin_Window::followParameters()
{
    // The lamp shows whether the pedal is heard: the host's bypass puts it out as the footswitch does.
    const auto on = processor.power->getValue() >= 0.5f;
    lamp->setValue (processor.isHostBypassed() ? 1.0 : 1.0 - processor.power->getValue(), juce::dontSendNotification);
    footswitch->setDescription (on ? "On" : "Bypassed");

    driveKnob->setValue (processor.dist->getValue(), juce::dontSendNotification);
    levelKnob->setValue (processor.level->getValue(), juce::dontSendNotification);
    toneKnob->setValue (processor.tonelo->getValue(), juce::dontSendNotification);
    for (auto& small : smallKnobs())
        small.knob.setValue (small.knob.parameter->getValue(), juce::dontSendNotification);

    hqButton->setToggleState (processor.hq->getValue() >= 0.5f, juce::dontSendNotification);

    for (auto& small : smallKnobs())
        small.caption.setText (small.knob.valueDisplay ? captionValue (*small.knob.parameter) : juce::String (small.name),
                               juce::dontSendNotification);
}

} // namespace velmora
