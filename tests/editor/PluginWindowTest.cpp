#include "editor/ControlFixture.h"
#include "editor/EditorFixture.h"
#include "editor/LogoMenu.h"
#include "lookandfeel/EditorAlertWindow.h"
#include "lookandfeel/ReadableText.h"

using namespace testing_support;
using velmora::QX_Plugin_Window;

namespace
{
class PluginWindowTest : public EditorFixture
{
protected:
    PluginWindowTest()
    {
        processor.prepareToPlay (48000.0, 256);
        editor = openEditor();
    }

    ~PluginWindowTest() override
    {
        closeOpenMenus();
        editor.reset();
        deliverMessages();
    }

    QX_Plugin_Window& window() { return *editor->window; }
    bool modified() const { return processor.settings->presetModified; }
    void choose (int logoMenuId)
    {
        window().logoMenu.setSelectedId (logoMenuId, juce::dontSendNotification);
        window().comboBoxChanged (&window().logoMenu);
    }

    std::unique_ptr<StompkinAudioProcessorEditor> editor;
};
} // namespace

TEST_F (PluginWindowTest, EveryChildSitsAtItsDesignRectangleInStackingOrder)
{
    auto& w = window();
    struct Child
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };
    const std::vector<Child> expected {
        { &w.logoMenu, { 20, 20, 206, 58 } },
        { &w.presetMenu, { 475, 12, 450, 54 } },
        { w.prevButton.get(), { 421, 12, 54, 54 } },
        { w.nextButton.get(), { 925, 12, 54, 54 } },
        { w.saveButton.get(), { 979, 12, 54, 54 } },
        { w.delButton.get(), { 1033, 12, 54, 54 } },
        { w.randButton.get(), { 313, 12, 54, 54 } },
        { w.resetButton.get(), { 367, 12, 54, 54 } },
        { w.hqButton.get(), { 259, 10, 54, 54 } },
        { &w.versionLabel, { 452, 52, 496, 54 } },
        { &w.pedalBody, { 354, 102, 692, 876 } },
        { w.driveKnob.get(), { 828, 172, 213, 181 } },
        { w.levelKnob.get(), { 398, 172, 213, 181 } },
        { w.toneKnob.get(), { 618, 172, 213, 181 } },
        { w.lamp.get(), { 684, 610, 42, 43 } },
        { w.footswitch.get(), { 658, 782, 84, 98 } },
        { &w.inLabel, { 596, 996, 110, 24 } },
        { w.inKnob.get(), { 633, 1026, 34, 34 } },
        { &w.outLabel, { 706, 996, 110, 24 } },
        { w.outKnob.get(), { 743, 1026, 34, 34 } },
        { &w.mixLabel, { 816, 996, 110, 24 } },
        { w.mixKnob.get(), { 853, 1026, 34, 34 } },
        { &w.gateLabel, { 486, 996, 110, 24 } },
        { w.gateKnob.get(), { 523, 1026, 34, 34 } },
        { &w.aboutOverlay, { 0, 0, 1400, 1080 } },
    };

    int previousIndex = -1;
    for (const auto& child : expected)
    {
        SCOPED_TRACE (child.component->getName());
        EXPECT_EQ (child.component->getBounds(), child.bounds);
        const auto index = w.getIndexOfChildComponent (child.component);
        EXPECT_GT (index, previousIndex) << "stacked above the one before";
        previousIndex = index;
    }
    EXPECT_EQ (w.getIndexOfChildComponent (w.logo.get()), 0) << "the logo lies under its menu";
    EXPECT_FALSE (w.aboutOverlay.isVisible());
    EXPECT_FALSE (w.newsComponent->isVisible()) << "the newsfeed is off in this test process";
}

TEST_F (PluginWindowTest, ShownScaledByWidthAtEverySize)
{
    for (const auto& [width, height] : { std::pair { 622, 480 }, std::pair { 933, 720 }, std::pair { 1866, 1440 } })
    {
        SCOPED_TRACE (width);
        editor->setSize (width, height);
        const auto scale = (float) width / 1400.0f;
        EXPECT_EQ (window().getBounds(), juce::Rectangle<int> (0, 0, 1400, 1080));
        EXPECT_TRUE (window().getTransform() == juce::AffineTransform::scale (scale));
        EXPECT_EQ (editor->corner->getBounds(), juce::Rectangle<int> (width - 20, height - 20, 20, 20));
        EXPECT_EQ (processor.lastEditorWidth, width);
        EXPECT_EQ (processor.lastEditorHeight, height);
    }
}

TEST_F (PluginWindowTest, HostAutomationReachesTheControlsInOneTickWithoutMarkingThePreset)
{
    processor.dist->setValueNotifyingHost (0.8f);
    processor.mix->setValueNotifyingHost (0.25f);
    processor.power->setValueNotifyingHost (0.0f);
    processor.hq->setValueNotifyingHost (1.0f);
    window().periodicUpdate();

    EXPECT_FLOAT_EQ ((float) window().driveKnob->getValue(), 0.8f);
    EXPECT_FLOAT_EQ ((float) window().mixKnob->getValue(), 0.25f);
    EXPECT_EQ (window().lamp->currentFrame(), 1) << "dark lamp while the pedal is off";
    EXPECT_TRUE (window().hqButton->getToggleState());
    EXPECT_FALSE (modified());
}

TEST_F (PluginWindowTest, DraggingAKnobMarksThePresetAndHQDoesNot)
{
    Mouse::click (*window().hqButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_FLOAT_EQ (processor.hq->getValue(), 1.0f);
    EXPECT_FALSE (modified());

    Mouse::drag (*window().toneKnob, -50.0f);
    EXPECT_TRUE (modified());
    EXPECT_TRUE (window().presetMenu.showsModified);
}

TEST_F (PluginWindowTest, FootswitchTogglesPowerAsOneGestureAndMarksThePreset)
{
    HostEvents host;
    processor.addListener (&host);
    const auto before = processor.power->getValue();
    Mouse::click (*window().footswitch, juce::ModifierKeys::leftButtonModifier);
    processor.removeListener (&host);

    EXPECT_FLOAT_EQ (processor.power->getValue(), before > 0.5f ? 0.0f : 1.0f);
    EXPECT_EQ (host.events, (std::vector<juce::String> { "begin 0", "value 0 " + juce::String (processor.power->getValue(), 4), "end 0" }));
    EXPECT_TRUE (modified());
}

TEST_F (PluginWindowTest, SmallKnobCaptionShowsTheValueWhileItIsBeingChanged)
{
    auto& w = window();
    w.inKnob->setValue (0.75, juce::sendNotificationSync);
    w.periodicUpdate();
    EXPECT_EQ (w.inLabel.getText(), "+12.0 dB") << "a boost reads as one";
    EXPECT_EQ (processor.igain->getText (0.75f, 2), "12.0 dB") << "the host's text stays as it is";
    EXPECT_FLOAT_EQ (processor.igain->getValue(), 0.75f);

    w.inKnob->timerCallback(); // 300 ms later, no button held
    w.periodicUpdate();
    EXPECT_EQ (w.inLabel.getText(), "IN");

    for (const auto& [knob, caption, value, shown] :
         { std::tuple { w.outKnob.get(), &w.outLabel, 0.25, "-12.0 dB" }, std::tuple { w.outKnob.get(), &w.outLabel, 0.5, "0.0 dB" },
           std::tuple { w.mixKnob.get(), &w.mixLabel, 0.8, "80.0 %" } })
    {
        knob->setValue (value, juce::sendNotificationSync);
        w.periodicUpdate();
        EXPECT_EQ (caption->getText(), shown);
    }
}

TEST_F (PluginWindowTest, LocksTravelToTheProcessorAndUnlockAllClearsThemInOneTick)
{
    auto& w = window();
    w.driveKnob->contextMenu.menuResult (1);
    w.gateKnob->menuResult (1);
    w.periodicUpdate();
    EXPECT_TRUE (processor.lockedParameters[(size_t) processor.dist->getParameterIndex()]);
    EXPECT_TRUE (processor.lockedParameters[(size_t) processor.comp->getParameterIndex()]);

    w.levelKnob->contextMenu.menuResult (2);
    w.periodicUpdate();
    for (const auto locked : processor.lockedParameters)
        EXPECT_FALSE (locked);
}

TEST_F (PluginWindowTest, LocksSurviveClosingAndReopeningTheEditor)
{
    window().toneKnob->contextMenu.menuResult (1);
    window().periodicUpdate();
    editor.reset();
    processor.tonelo->locked = false; // only the processor's table remembers

    editor = openEditor();
    EXPECT_TRUE (processor.tonelo->locked);
}

TEST_F (PluginWindowTest, LogoMenuOpensPagesAboutSettingsAndSizes)
{
    choose (velmora::LogoMenu::website);
    choose (velmora::LogoMenu::website); // the selection is cleared, so the same entry works twice
    choose (velmora::LogoMenu::manual);
    choose (velmora::LogoMenu::userArea);
    EXPECT_EQ (services->opened, (juce::StringArray { "https://velmora.example/", "https://velmora.example/",
                                                      "https://velmora.example/manuals/Velmora_Stompkin_Manual.pdf",
                                                      "https://velmora.example/user-area/" }));
    deliverMessages();
    EXPECT_EQ (window().logoMenu.getSelectedId(), 0);

    for (const auto& [id, size] : { std::pair { velmora::LogoMenu::sizeBig, juce::Point { 1866, 1440 } },
                                    std::pair { velmora::LogoMenu::sizeSmall, juce::Point { 622, 480 } },
                                    std::pair { velmora::LogoMenu::sizeDefault, juce::Point { 933, 720 } } })
    {
        choose (id);
        EXPECT_EQ (editor->getWidth(), size.x);
        EXPECT_EQ (editor->getHeight(), size.y);
    }

    choose (velmora::LogoMenu::about);
    EXPECT_TRUE (window().aboutOverlay.isVisible());
}

TEST_F (PluginWindowTest, AboutOverlaySwallowsClicksOutsideItsPanelAndClosesFromItsButton)
{
    auto& w = window();
    w.aboutOverlay.setVisible (true);
    EXPECT_EQ (w.getComponentAt (w.gateKnob->getBounds().getCentre()), &w.aboutOverlay);
    EXPECT_EQ (w.getComponentAt (20 + 100, 20 + 29), &w.aboutOverlay) << "the logo menu is covered too";
    EXPECT_EQ (w.aboutOverlay.panel.getBounds(), juce::Rectangle<int> (415, 200, 570, 680));

    Mouse::click (*w.aboutOverlay.panel.closeButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_FALSE (w.aboutOverlay.isVisible());

    // Escape, or a click beside the panel, closes it too; a click on the panel does not.
    w.aboutOverlay.setVisible (true);
    Mouse::click (w.aboutOverlay.panel, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (w.aboutOverlay.isVisible());
    EXPECT_TRUE (w.aboutOverlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (w.aboutOverlay.isVisible());

    w.aboutOverlay.setVisible (true);
    const auto gateBefore = processor.comp->getValue();
    w.aboutOverlay.mouseDown (Mouse::event (w.aboutOverlay, w.gateKnob->getBounds().getCentre().toFloat(),
                                            juce::ModifierKeys::leftButtonModifier));
    juce::ModifierKeys::currentModifiers = {};
    EXPECT_FALSE (w.aboutOverlay.isVisible());
    EXPECT_EQ (processor.comp->getValue(), gateBefore) << "the click closes the box and reaches nothing below";
}

TEST_F (PluginWindowTest, AboutPanelTexts)
{
    auto& panel = window().aboutOverlay.panel;
    EXPECT_EQ (panel.title.getText(), "Stompkin");
    EXPECT_EQ (panel.versionInfo.getText(), "v1.3\r\n(b0008.236810b)\r\nFramework version: b0738.8f17fe7");
    EXPECT_TRUE (panel.footer.getText().contains (juce::String (juce::Time::getCompilationDate().getYear())));
    // The licence the product is under (README, LICENSE), and where to get support.
    EXPECT_FALSE (panel.footer.getText().contains ("All rights reserved"));
    EXPECT_TRUE (panel.footer.getText().contains ("GPL-3.0-or-later"));
    EXPECT_TRUE (panel.contentBox.getText().contains ("GNU General Public License, version 3 or later"));
    EXPECT_TRUE (panel.contentBox.getText().contains ("velmora.example"));
    EXPECT_EQ (panel.contentBox.getBounds(), juce::Rectangle<int> (10, 200, 560, 320));
}

TEST_F (PluginWindowTest, PresetBarButtonsReachTheLibrary)
{
    const auto folder = home.presetsFolder();
    ASSERT_TRUE (folder.createDirectory().wasOk());
    home.factoryFolder().deleteRecursively(); // the bank the processor wrote; this list is the test's own
    for (const auto* name : { "A.vlp", "B.vlp", "C.vlp" })
    {
        juce::XmlElement preset ("Stompkin_Preset");
        preset.setAttribute ("Sustain", name[0] == 'B' ? 0.9 : 0.1);
        ASSERT_TRUE (preset.writeTo (folder.getChildFile (name)));
    }
    editor.reset();
    editor = openEditor();
    auto& w = window();
    ASSERT_EQ (w.presetMenu.presetNames, juce::StringArray ({ "A", "B", "C" }));

    // The start-up preset went with the bank, so nothing is selected: next goes to the first.
    ASSERT_EQ (w.presetMenu.currentIndex, -1);
    Mouse::click (*w.nextButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (w.presetMenu.currentIndex, 0);
    Mouse::click (*w.nextButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (w.presetMenu.currentIndex, 1);
    Mouse::click (*w.prevButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (w.presetMenu.currentIndex, 0);

    services->presets.answers = { false };
    Mouse::click (*w.delButton, juce::ModifierKeys::leftButtonModifier);
    ASSERT_EQ (services->presets.questions.size(), 1u);
    EXPECT_EQ (services->presets.questions[0].title, "Delete preset");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 3) << "cancelled";

    services->presets.fileToChoose = folder.getChildFile ("Mine.vlp");
    Mouse::click (*w.saveButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (folder.getChildFile ("Mine.vlp").existsAsFile());

    const auto sustain = processor.dist->getValue();
    Mouse::click (*w.randButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_NE (processor.dist->getValue(), sustain);
    EXPECT_TRUE (modified());
}

TEST_F (PluginWindowTest, SettingsEntryShowsTheSettingsPanelWithTheStoredValues)
{
    auto& panel = window().settingsWindow->panel;
    EXPECT_EQ (panel.presetsRow.getPath(), processor.settings->presetsFolder);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 560, 300));
}

TEST_F (PluginWindowTest, TheHostMayCloseTheEditorDuringAMenuABubbleOrADialog)
{
    auto& w = window();
    Mouse::click (*w.driveKnob, juce::ModifierKeys::rightButtonModifier); // the lock menu is open
    w.saveButton->mouseEnter (Mouse::event (*w.saveButton, {}, {}));
    w.saveButton->timerCallback(); // and a help bubble
    ASSERT_NE (w.saveButton->getHelpBubble(), nullptr);
    w.logoMenu.showPopup();

    const auto sustain = processor.dist->getValue();
    editor.reset();
    EXPECT_TRUE (closeOpenMenus()) << "the menus were still open when the editor went";
    EXPECT_FLOAT_EQ (processor.dist->getValue(), sustain);
    EXPECT_FALSE (processor.dist->locked);

    editor = openEditor(); // and the next one works as usual
    window().driveKnob->contextMenu.menuResult (1);
    window().periodicUpdate();
    EXPECT_TRUE (processor.lockedParameters[(size_t) processor.dist->getParameterIndex()]);
}

TEST_F (PluginWindowTest, TwoEditorsOfTwoInstancesWorkSideBySide)
{
    ScopedDataHome otherHome;
    StompkinAudioProcessor other;
    auto otherEditor = std::make_unique<StompkinAudioProcessorEditor> (other, std::make_unique<FakeEditorServices>());

    processor.dist->setValueNotifyingHost (0.2f);
    other.dist->setValueNotifyingHost (0.9f);
    window().periodicUpdate();
    otherEditor->window->periodicUpdate();
    EXPECT_FLOAT_EQ ((float) window().driveKnob->getValue(), 0.2f);
    EXPECT_FLOAT_EQ ((float) otherEditor->window->driveKnob->getValue(), 0.9f);
    EXPECT_EQ (window().driveKnob->filmStrip.frameImage (40), otherEditor->window->driveKnob->filmStrip.frameImage (40))
        << "one decoded frame shared by both";
}

TEST_F (PluginWindowTest, AnEditorOpenedRightAfterThePluginLooksAtThePresetAgainOnItsFirstTick)
{
    for (const auto& [sinceCreation, resyncs] : { std::pair { 100u, true }, std::pair { 2000u, false } })
    {
        SCOPED_TRACE (sinceCreation);
        editor.reset();
        processor.currentPresetName = "00 - INIT";
        processor.constructionTime = juce::Time::getMillisecondCounter() - sinceCreation;
        editor = openEditor();
        EXPECT_EQ (window().resyncPending, resyncs);

        // A project state delivered just after the editor opened names another preset.
        processor.currentPresetName = "05 - Doom Sustain";
        processor.currentPresetIndex = 99.0f;
        window().periodicUpdate();
        EXPECT_FALSE (window().resyncPending);
        EXPECT_EQ (window().presetName == "05 - Doom Sustain", resyncs);
    }
}

TEST_F (PluginWindowTest, AProjectSavedWithATweakedPresetReopensWithTheModifiedMark)
{
    // "02 - Edge of Breakup" loaded from the menu, then Tone turned.
    const auto position = window().presetMenu.presetNames.indexOf ("02 - Edge of Breakup");
    ASSERT_GE (position, 0);
    window().presetMenu.selectPosition (position);
    deliverMessages();
    Mouse::drag (*window().toneKnob, -40.0f);
    ASSERT_EQ (window().presetMenu.getText(), "02 - Edge of Breakup*");
    juce::MemoryBlock project;
    processor.getStateInformation (project);
    editor.reset();

    // The host reopens the project in a new instance, then opens the editor.
    StompkinAudioProcessor reopened;
    reopened.setStateInformation (project.getData(), (int) project.getSize());
    StompkinAudioProcessorEditor reopenedEditor (reopened, std::make_unique<FakeEditorServices>());
    EXPECT_EQ (reopenedEditor.window->presetMenu.getText(), "02 - Edge of Breakup*");
    EXPECT_FLOAT_EQ (reopened.tonelo->getValue(), processor.tonelo->getValue());
}

TEST_F (PluginWindowTest, BoxesBubblesAndMenusStayReadableAtEverySize)
{
    auto& w = window();
    const auto least = velmora::ReadableText::minimumScreenHeight;
    for (const auto& size : { juce::Point { 622, 480 }, juce::Point { 933, 720 }, juce::Point { 1866, 1440 } })
    {
        SCOPED_TRACE (size.toString());
        editor->setSize (size.x, size.y);
        const auto scale = juce::Component::getApproximateScaleFactorForComponent (&w);

        // A question over the editor: at least the readable text, and as big as the editor when that is bigger.
        std::unique_ptr<juce::AlertWindow> box (w.lookAndFeel->createAlertWindow (
            "Delete preset", "Do you want to permanently delete My Fuzz?", "OK", "Cancel", {},
            juce::MessageBoxIconType::QuestionIcon, 2, &w));
        EXPECT_GE (static_cast<juce::Component&> (*box).getDesktopScaleFactor() * 16.0f, least - 0.01f);
        EXPECT_GE (static_cast<juce::Component&> (*box).getDesktopScaleFactor(), scale - 0.01f);

        // The knob's value bubble and a button's help bubble, on the screen.
        Mouse::click (*w.toneKnob, juce::ModifierKeys::leftButtonModifier);
        w.toneKnob->mouseEnter (Mouse::event (*w.toneKnob, Mouse::centre (*w.toneKnob), {}));
        auto* valueBubble = w.toneKnob->getValuePopup();
        EXPECT_GE ((float) valueBubble->getHeight() * scale, least * 1.6f - 1.0f);
        w.toneKnob->mouseExit (Mouse::event (*w.toneKnob, Mouse::centre (*w.toneKnob), {}));

        w.saveButton->mouseEnter (Mouse::event (*w.saveButton, {}, {}));
        w.saveButton->timerCallback(); // the hover delay has passed
        ASSERT_NE (w.saveButton->getHelpBubble(), nullptr);
        EXPECT_GE ((float) w.saveButton->getHelpBubble()->getHeight() * scale, least * 1.6f - 1.0f);
        w.saveButton->mouseExit (Mouse::event (*w.saveButton, {}, {}));

        // A menu item opened from a knob: tall enough for the readable text.
        int width = 0, height = 0;
        w.lookAndFeel->getIdealPopupMenuItemSizeWithOptions ("Lock parameter", false, -1, width, height,
                                                             juce::PopupMenu::Options().withTargetComponent (w.toneKnob.get()));
        EXPECT_GE ((float) height * scale, least * 1.3f - 1.0f);
    }
}

TEST (EditorAlertLookAndFeel, TheIconStaysInsideTheFrame)
{
    velmora::EditorAlertWindow box ("Save Preset", "The preset could not be saved.", juce::MessageBoxIconType::WarningIcon, nullptr);
    box.addButton ("OK", 0);
    box.setSize (420, 180);
    const auto image = box.createComponentSnapshot (box.getLocalBounds(), false, 1.0f);
    const auto reddish = [] (juce::Colour c) { return c.getRed() > c.getGreen() + 40 && c.getRed() > c.getBlue() + 40; };
    EXPECT_GT (countPixels (image, { 10, 10, 70, 70 }, reddish), 200) << "the warning sign is drawn";
    EXPECT_EQ (countPixels (image, { 0, 0, 420, 8 }, reddish), 0) << "nothing of it on the top edge";
    EXPECT_EQ (countPixels (image, { 0, 0, 8, 180 }, reddish), 0) << "nothing of it on the left edge";
}
