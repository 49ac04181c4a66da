/*
 * Builds the save dialog's content around JUCE's file browser and uses the browser's own name
 * field as the one place a preset name is checked. Return, the Save button and a double click all
 * go through save, which validates the name, refuses a folder in the way and asks before
 * replacing. Every way out ends in finish or the destructor, and both take onChosen by exchanging
 * it for null, so it runs at most once and the destructor reports a cancel when nothing was
 * chosen. A timer retries focusing the name field until the window takes focus.
 */
#include "presets/PresetSavePanel.h"

#include "presets/PresetName.h"
#include "presets/QX_PresetMenu.h"

namespace velmora
{

namespace
{
constexpr int browserFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                             | juce::FileBrowserComponent::doNotClearFileNameOnRootChange;
constexpr int margin = 10;
constexpr int buttonHeight = 28;
constexpr int problemHeight = 54;                // three lines of the label's text
const juce::Colour problemColour { 0xFFFFC46B }; // amber, legible on the dialog's dark grey

// Takes the browser's first TextEditor child as its name field; the nameField reference is bound
// to it during construction, so a browser with no such child throws.
juce::TextEditor& nameFieldOf (juce::FileBrowserComponent& browser)
{
    for (auto* child : browser.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            return *editor;

    throw std::logic_error ("JUCE's file browser has no name field");
}
} // namespace

PresetSavePanel::PresetSavePanel (const juce::File& suggestedFile, const juce::String& filePattern,
                                  std::function<void (const juce::File&)> chosen)
    : filter (filePattern, "*", "Presets"),
      browser (browserFlags, suggestedFile, &filter, nullptr),
      nameField (nameFieldOf (browser)),
      onChosen (std::move (chosen))
{
    addAndMakeVisible (browser);
    browser.addListener (this);
    // A folder suggestion leaves the name empty; a file suggestion shows its name without ".vlp",
    // which save adds back.
    if (! suggestedFile.isDirectory())
        browser.setFileName (PresetName::fromTyped (suggestedFile.getFileName())); // the extension comes with saving

    // Return saves here: the browser's own handling took "AC/DC" for a path.
    nameField.onReturnKey = [this] { save(); };
    nameField.onEscapeKey = [this] { finish ({}); };
    nameField.onTextChange = [this] { showProblem ({}); };
    nameField.setExplicitFocusOrder (1); // what the window focuses first

    problem.setColour (juce::Label::textColourId, problemColour);
    problem.setMinimumHorizontalScale (1.0f);
    problem.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (problem);

    saveButton.onClick = [this] { save(); };
    cancelButton.onClick = [this] { finish ({}); };
    newFolderButton.onClick = [this] { makeFolder(); };
    for (auto* button : { &newFolderButton, &cancelButton, &saveButton })
        addAndMakeVisible (*button);

    setSize (600, 500);
}

PresetSavePanel::~PresetSavePanel()
{
    browser.removeListener (this);
    // If finish already ran, onChosen is empty and nothing repeats; otherwise the caller still
    // hears File() as a cancel.
    if (auto callback = std::exchange (onChosen, nullptr)) // closed from the title bar or with the editor
        callback ({});
}

void PresetSavePanel::resized()
{
    auto area = getLocalBounds();
    // At the default 600 x 500 the strip is 48 tall, reduced to 560 x 28 from x=20: Save takes
    // 480..580, Cancel 370..470, New Folder 20..130.
    auto buttons = area.removeFromBottom (buttonHeight + 2 * margin).reduced (2 * margin, margin);
    saveButton.setBounds (buttons.removeFromRight (100));
    buttons.removeFromRight (margin);
    cancelButton.setBounds (buttons.removeFromRight (100));
    newFolderButton.setBounds (buttons.removeFromLeft (110));

    // The problem label takes 54 above the buttons; the browser gets the rest, 600 x 398 at the
    // default size.
    problem.setBounds (area.removeFromBottom (problemHeight).reduced (2 * margin, 0));
    browser.setBounds (area);
}

void PresetSavePanel::focusName()
{
    nameField.grabKeyboardFocus();
    // Focus fails while the window is not yet active; retries come every 20 ms, at most 49 of them
    // (about a second), and focusAttempts is never reset, so later calls share that allowance.
    if (nameField.hasKeyboardFocus (false))
    {
        nameField.selectAll();
        stopTimer();
    }
    else if (++focusAttempts < 50)
    {
        startTimer (20);
    }
}

void PresetSavePanel::timerCallback()
{
    stopTimer();
    focusName();
}

void PresetSavePanel::save()
{
    const auto name = PresetName::fromTyped (nameField.getText());
    if (const auto reason = PresetName::problemWith (name); reason.isNotEmpty())
        return showProblem (reason);

    // The file is built from the browser's current folder plus the checked name, so the typed text
    // is never read as a path.
    const auto file = browser.getRoot().getChildFile (name + QX_PresetMenu::presetExtension);
    // A folder named like "X.vlp" would otherwise pass the exists check and be offered for
    // replacing.
    if (file.isDirectory())
        return showProblem ("A folder named \"" + file.getFileName() + "\" is in the way. Please choose another name.");
    if (file.exists())
        return askToReplace (file);

    finish (file);
}

void PresetSavePanel::askToReplace (const juce::File& file)
{
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, "Save Preset",
                                        "A preset named \"" + file.getFileNameWithoutExtension()
                                            + "\" is already in this folder. Do you want to replace it?",
                                        "Replace", "Cancel", this,
                                        juce::ModalCallbackFunction::create (
                                            [safeThis = SafePointer<PresetSavePanel> (this), file] (int result)
                                            {
                                                // A result of 0 is Cancel; the SafePointer makes the
                                                // answer do nothing when the panel was deleted while
                                                // the box was open.
                                                if (result != 0 && safeThis != nullptr)
                                                    safeThis->finish (file);
                                            }));
}

void PresetSavePanel::makeFolder()
{
    // The final true of enterModalState lets the modal manager delete the box when it closes;
    // safeBox checks it still exists before its text is read.
    auto* box = new juce::AlertWindow ("New Folder", "Please type a name for the folder.", juce::MessageBoxIconType::NoIcon, this);
    box->setLookAndFeel (&getLookAndFeel());
    box->addTextEditor ("name", {});
    box->addButton ("Create", 1, juce::KeyPress (juce::KeyPress::returnKey));
    box->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    box->enterModalState (true,
                          juce::ModalCallbackFunction::create (
                              [safeThis = SafePointer<PresetSavePanel> (this), safeBox = SafePointer<juce::AlertWindow> (box)] (int result)
                              {
                                  if (result == 0 || safeThis == nullptr || safeBox == nullptr)
                                      return;

                                  const auto name = safeBox->getTextEditorContents ("name").trim();
                                  if (const auto reason = PresetName::problemWith (name); reason.isNotEmpty())
                                      return safeThis->showProblem (reason);

                                  // createDirectory also succeeds when the folder already exists,
                                  // so naming an existing folder simply moves into it.
                                  const auto folder = safeThis->browser.getRoot().getChildFile (name);
                                  if (! folder.createDirectory())
                                      return safeThis->showProblem ("The folder \"" + name + "\" could not be made here.");
                                  safeThis->browser.setRoot (folder);
                              }),
                          true);
}

void PresetSavePanel::showProblem (const juce::String& reason)
{
    problem.setText (reason, juce::dontSendNotification);
    // Only a real reason pulls focus back; the empty text sent on each keystroke leaves focus
    // where it is.
    if (reason.isNotEmpty())
        focusName();
}

void PresetSavePanel::finish (const juce::File& chosen)
{
    stopTimer();
    // The timer stops and the window leaves its modal state and hides before the callback runs, so
    // the callback sees the dialog already closed.
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
    {
        window->exitModalState (0);
        window->setVisible (false);
    }

    if (auto callback = std::exchange (onChosen, nullptr))
        callback (chosen);
}

} // namespace velmora
