#include "editor/EditorTestSupport.h"
#include "editor/NativeEditorServices.h"
#include "lookandfeel/ReadableText.h"
#include "settings/FileTestSupport.h"

#include <optional>

using namespace testing_support;

namespace
{
/** Every component of a type below `root`, in child order. */
template <typename Type>
std::vector<Type*> descendantsOf (juce::Component& root)
{
    std::vector<Type*> found;
    for (auto* child : root.getChildren())
    {
        if (auto* match = dynamic_cast<Type*> (child))
            found.push_back (match);
        for (auto* deeper : descendantsOf<Type> (*child))
            found.push_back (deeper);
    }
    return found;
}

int difference (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
}

/** Text drawn on a plain background: how tall its ink is and how far its
    most inked pixel stands from the background. */
struct Ink
{
    int height = 0;
    juce::Colour strongest;
};

Ink inkOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    Ink ink { 0, background };
    int top = -1, bottom = -1;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            if (difference (pixel, background) > difference (ink.strongest, background))
                ink.strongest = pixel;
        }

    // Rows count as inked where a pixel is at least half way to the strongest.
    const auto threshold = difference (ink.strongest, background) / 2;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (difference (image.getPixelAt (x, y), background) > threshold)
            {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    ink.height = top < 0 ? 0 : bottom - top + 1;
    return ink;
}

/** The save dialog as the plug-in opens it, on the virtual screen, with the
    chosen file recorded. */
class SaveDialog : public ::testing::Test
{
protected:
    SaveDialog()
    {
        folder.createDirectory();
        editor.setSize (1400, 1080);
        editor.setTransform (juce::AffineTransform::scale (622.0f / 1400.0f));
    }

    ~SaveDialog() override
    {
        services.reset(); // closes a dialog still open
        pumpMessages();
    }

    void open (const juce::String& suggestedName)
    {
        services->presetDialogs().chooseFileToSave ("Save Preset", folder.getChildFile (suggestedName + ".vlp"), "*.vlp",
                                                   [this] (const juce::File& f) { chosen = f; });
        pumpMessages();
    }

    juce::Component& window()
    {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (auto* w = juce::TopLevelWindow::getTopLevelWindow (i); w->getName() == "Save Preset" && w->isShowing())
                return *w;
        throw std::runtime_error ("no save dialog on the screen");
    }

    juce::FileBrowserComponent& browser() { return *descendantsOf<juce::FileBrowserComponent> (window()).at (0); }

    juce::TextEditor& nameField()
    {
        for (auto* editor : descendantsOf<juce::TextEditor> (browser()))
            if (editor->getParentComponent() == &browser())
                return *editor;
        throw std::runtime_error ("no name field");
    }

    juce::TextButton& saveButton()
    {
        for (auto* button : descendantsOf<juce::TextButton> (window()))
            if (button->getButtonText() == "Save")
                return *button;
        throw std::runtime_error ("no Save button");
    }

    /** The text of every visible label in the dialog. */
    juce::StringArray shownTexts()
    {
        juce::StringArray texts;
        for (auto* label : descendantsOf<juce::Label> (window()))
            if (label->isShowing())
                texts.add (label->getText());
        return texts;
    }

    /** Keys as the system delivers them: to whatever has the focus. */
    void type (const juce::String& text)
    {
        auto* peer = window().getPeer();
        ASSERT_NE (peer, nullptr);
        for (auto c : text)
            peer->handleKeyPress (juce::KeyPress ((int) c, {}, c));
        pumpMessages();
    }

    void pressReturn()
    {
        nameField().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        pumpMessages();
    }

    ScopedDataHome home;
    juce::File folder = home.root.getChildFile ("Presets/User");
    juce::Component editor; // stands for the editor's window at its smallest size
    std::unique_ptr<velmora::EditorServices> services = std::make_unique<velmora::NativeEditorServices> (&editor);
    std::optional<juce::File> chosen;
};
} // namespace

// Typing right after pressing save used to go nowhere: nothing had the focus,
// and once something had, the window took it when the system focused it.
TEST_F (SaveDialog, OpensWithTheSuggestedNameSelectedInTheFocusedNameField)
{
    open ("Fuzz");
    ASSERT_NE (window().getPeer(), nullptr);
    window().getPeer()->handleFocusGain(); // the system gives the new window the focus
    pumpMessages();
    auto& field = nameField();
    EXPECT_TRUE (field.hasKeyboardFocus (false));
    EXPECT_TRUE (field.getText().startsWith ("Fuzz")) << field.getText();
    EXPECT_EQ (field.getHighlightedRegion(), juce::Range<int> (0, field.getTotalNumChars()));

    type ("Lead");
    EXPECT_EQ (field.getText(), "Lead") << "typing replaces the suggestion";
}

// "AC/DC crunch" moved the dialog into a folder "AC" and saved "DC crunch".
TEST_F (SaveDialog, ANameWithASlashIsRefusedInPlaceSayingWhy)
{
    open ("Fuzz");
    nameField().setText ("AC/DC crunch", true);

    const std::pair<const char*, std::function<void()>> confirmations[] = {
        { "Return in the name field", [this] { pressReturn(); } },
        { "the Save button", [this] { saveButton().triggerClick(); pumpMessages(); } },
    };
    for (const auto& [how, confirm] : confirmations)
    {
        SCOPED_TRACE (how);
        confirm();

        EXPECT_FALSE (chosen.has_value());
        EXPECT_EQ (browser().getRoot(), folder) << "the dialog stays in its folder";
        EXPECT_EQ (nameField().getText(), "AC/DC crunch");
        const auto reason = shownTexts().joinIntoString ("|");
        EXPECT_TRUE (reason.contains ("cannot contain") && reason.contains ("\"/\"")) << reason;
    }
    EXPECT_EQ (listFolder (folder), juce::StringArray()) << "no folder was made";
}

TEST_F (SaveDialog, BlankHiddenAndOverlongNamesAreRefusedAndAnyOtherNameIsChosen)
{
    struct Case
    {
        juce::String typed;
        const char* reason;       // nullptr: accepted
        juce::String chosenName;  // without the extension
    };
    const Case cases[] = {
        { "   ", "empty", {} },
        { ".Fuzz", "start with", {} },
        { juce::String::repeatedString ("a", 300), "too long", {} },
        { juce::CharPointer_UTF8 ("Fuzz \xe2\x98\xa0 \xe6\x97\xa5\xe6\x9c\xac"), nullptr,
          juce::CharPointer_UTF8 ("Fuzz \xe2\x98\xa0 \xe6\x97\xa5\xe6\x9c\xac") },
        { "  Lead  ", nullptr, "Lead" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed.substring (0, 12));
        chosen.reset();
        open ("Fuzz");
        nameField().setText (c.typed, true);
        saveButton().triggerClick();
        pumpMessages();

        if (c.reason != nullptr)
        {
            EXPECT_FALSE (chosen.has_value());
            EXPECT_TRUE (shownTexts().joinIntoString ("|").contains (c.reason)) << shownTexts().joinIntoString ("|");
            services = std::make_unique<velmora::NativeEditorServices> (&editor); // closes the dialog
            pumpMessages();
        }
        else
        {
            ASSERT_TRUE (chosen.has_value());
            EXPECT_EQ (chosen->getParentDirectory(), folder);
            EXPECT_EQ (chosen->getFileNameWithoutExtension(), c.chosenName);
        }
    }
}

// The size and date columns were drawn in dark grey at 7 px on the dark list.
TEST_F (SaveDialog, TheSizeAndDateOfAPresetAreReadable)
{
    const auto preset = folder.getChildFile ("Fuzz.vlp");
    ASSERT_TRUE (preset.replaceWithText (juce::String::repeatedString ("x", 1500)));     // "1.46 KB": no descenders
    ASSERT_TRUE (preset.setLastModificationTime (juce::Time (2021, 2, 10, 10, 10)));      // "10 Mar", none either
    open ("Lead");

    // Every text a user reads, at least the readable size on the screen.
    const auto least = velmora::ReadableText::minimumScreenHeight;
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (&window());
    for (auto* label : descendantsOf<juce::Label> (window()))
        EXPECT_GE (label->getLookAndFeel().getLabelFont (*label).getHeight() * scale, least) << label->getText();
    for (auto* button : descendantsOf<juce::TextButton> (window()))
        EXPECT_GE (button->getLookAndFeel().getTextButtonFont (*button, button->getHeight()).getHeight() * scale, least)
            << button->getButtonText();
    for (auto* box : descendantsOf<juce::ComboBox> (window()))
        EXPECT_GE (box->getLookAndFeel().getComboBoxFont (*box).getHeight() * scale, least);
    EXPECT_GE (nameField().getFont().getHeight() * scale, least);

    auto* list = descendantsOf<juce::FileListComponent> (window()).at (0);
    for (int wait = 0; wait < 200 && list->getModel()->getNumRows() == 0; ++wait) // the folder is read on a thread
    {
        pumpMessages();
        juce::Thread::sleep (10);
    }
    ASSERT_EQ (list->getModel()->getNumRows(), 1);
    pumpMessages();
    const auto row = list->getRowPosition (0, true);
    ASSERT_GT (row.getWidth(), 450) << "wide enough for the columns";
    // As the screen shows it.
    const auto image = list->createComponentSnapshot (list->getLocalBounds(), false, scale);
    const auto onScreen = (row.toFloat() * scale).toNearestInt();
    const auto background = image.getPixelAt (onScreen.getRight() - 2, onScreen.getY() + 1);

    // The digits of a readable text, drawn the same way, for comparison.
    const auto reference = paintedImage (200, 40, [&] (juce::Graphics& g)
    {
        g.fillAll (background);
        g.setColour (juce::Colours::white.withAlpha (1.0f));
        g.setFont (least);
        g.drawText ("10 2021 1.46 KB", 0, 0, 200, 40, juce::Justification::centredLeft);
    });
    const auto readable = inkOf (reference, reference.getBounds(), background);

    // The right half of the row holds the size and the date.
    const auto details = inkOf (image, onScreen.withTrimmedLeft (onScreen.getWidth() * 6 / 10), background);
    EXPECT_GE (details.height, readable.height) << "at least the readable size";
    EXPECT_GE (contrastRatio (details.strongest, background), 4.5);

    const auto name = inkOf (image, onScreen.withTrimmedLeft (onScreen.getWidth() / 10).withWidth (onScreen.getWidth() / 2), background);
    EXPECT_GE (contrastRatio (name.strongest, background), 4.5);
}
