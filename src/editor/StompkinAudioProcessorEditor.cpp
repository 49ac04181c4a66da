#include "editor/StompkinAudioProcessorEditor.h"

#include "editor/EditorSize.h"
#include "shell/StompkinAudioProcessor.h"

using velmora::EditorSize;

namespace
{
// A host draws a frame, and often a toolbar, around a plug-in's window that
// the plug-in cannot measure; leave room for a typical one.
const juce::BorderSize<int> hostWindowAllowance { 96, 8, 8, 8 };
} // namespace

StompkinAudioProcessorEditor::StompkinAudioProcessorEditor (StompkinAudioProcessor& p,
                                                            std::unique_ptr<velmora::EditorServices> services)
    : juce::AudioProcessorEditor (p), processor (p)
{
    window = std::make_unique<velmora::QX_Plugin_Window> (p, std::move (services));
    addAndMakeVisible (*window);
    window->setBounds (0, 0, velmora::QX_Plugin_Window::designWidth, velmora::QX_Plugin_Window::designHeight);

    corner = std::make_unique<velmora::QX_ResizableCornerComponent> (this, &constrainer);
    corner->resetWidth = EditorSize::defaultWidth;
    corner->resetHeight = EditorSize::defaultHeight;
    addAndMakeVisible (*corner);

    const auto& settings = processor.settings();
    const auto& session = processor.session();
    const auto size = settings.guiSizeSaved ? EditorSize::usable (settings.savedWidth, settings.savedHeight)
                                            : EditorSize::usable (session.lastEditorWidth(), session.lastEditorHeight());
    setBounds (getX(), getY(), size.getWidth(), size.getHeight());

    constrainer.setSizeLimits (EditorSize::minWidth, EditorSize::minHeight, EditorSize::maxWidth, EditorSize::maxHeight);
    constrainer.setFixedAspectRatio (EditorSize::aspectRatio);
    constrainer.largestSize = [this] { return largestFromWhereItIs(); };
    setConstrainer (&constrainer);
    setResizable (false, false); // sized from its own corner and the Size menu, never by the host's frame

    startTimer (tickMs);
}

StompkinAudioProcessorEditor::~StompkinAudioProcessorEditor()
{
    auto& settings = processor.settings();
    if (settings.guiSizeSaved)
    {
        // The size asked for, not a smaller one this screen forced.
        settings.savedWidth = wanted.getWidth();
        settings.savedHeight = wanted.getHeight();
        settings.saveSettings();
    }
    setLookAndFeel (nullptr);
    stopTimer();
    corner.reset();
    window.reset();
}

float StompkinAudioProcessorEditor::windowScale() const
{
    return (float) getWidth() / (float) velmora::QX_Plugin_Window::designWidth;
}

//==============================================================================
juce::BorderSize<int> StompkinAudioProcessorEditor::chromeAround() const
{
    auto* top = getTopLevelComponent();
    if (top == this)
        return {};
    auto* ownWindow = dynamic_cast<juce::ResizableWindow*> (top);
    if (ownWindow == nullptr)
        return hostWindowAllowance;

    // Our own window (the Standalone): its frame, and above and left of the
    // editor its title bar and bars. Read from positions and borders, which
    // stay right while the window is still catching up with a new editor size.
    juce::BorderSize<int> frame;
    if (auto* peer = top->getPeer())
        if (const auto border = peer->getFrameSizeIfPresent())
            frame = *border;
    const auto offset = getScreenPosition() - top->getScreenPosition();
    const auto content = ownWindow->getContentComponentBorder();
    return { frame.getTop() + offset.y, frame.getLeft() + offset.x, frame.getBottom() + content.getBottom(),
             frame.getRight() + content.getRight() };
}

juce::Rectangle<int> StompkinAudioProcessorEditor::largestOnScreen() const
{
    const auto area = window->services->screenAreaFor (*this);
    if (area.isEmpty())
        return { EditorSize::maxWidth, EditorSize::maxHeight };
    const auto chrome = chromeAround();
    return EditorSize::largestWithin (area.getWidth() - chrome.getLeftAndRight(),
                                      area.getHeight() - chrome.getTopAndBottom());
}

juce::Rectangle<int> StompkinAudioProcessorEditor::largestFromWhereItIs() const
{
    // A corner drag grows the window from its top-left corner: the corner
    // must stay on the screen, within reach.
    const auto area = window->services->screenAreaFor (*this);
    if (area.isEmpty())
        return largestOnScreen();
    const auto chrome = chromeAround();
    const auto topLeft = getScreenPosition();
    const auto room = EditorSize::largestWithin (area.getRight() - topLeft.x - chrome.getRight(),
                                                 area.getBottom() - topLeft.y - chrome.getBottom());
    return EditorSize::fitted (room, largestOnScreen());
}

bool StompkinAudioProcessorEditor::fitToScreen()
{
    const auto fit = EditorSize::fitted (wanted, largestOnScreen());
    if (fit.getWidth() == getWidth() && fit.getHeight() == getHeight())
        return false;

    const juce::ScopedValueSetter<bool> guard (fitting, true);
    setSize (fit.getWidth(), fit.getHeight());
    return true;
}

void StompkinAudioProcessorEditor::resized()
{
    if (window == nullptr)
        return;

    // A window around the editor that sets it to the size it shows anyway
    // (the Standalone's does, as it fits itself to the screen) asks for
    // nothing new: the size asked for stays, and the Size menu ticks it.
    const auto shownAnyway = ! wanted.isEmpty() && getLocalBounds() == EditorSize::fitted (wanted, largestOnScreen());
    if (! fitting && ! shownAnyway)
    {
        wanted = getLocalBounds();
        if (fitToScreen())
            return; // laid out by the nested call
    }
    layOut();
}

void StompkinAudioProcessorEditor::parentHierarchyChanged()
{
    // Now on a display (or another one): show as much of the wanted size as fits.
    if (window != nullptr && ! wanted.isEmpty())
        fitToScreen();
}

void StompkinAudioProcessorEditor::layOut()
{
    const auto scale = windowScale();
    window->setTransform (juce::AffineTransform::scale (scale, scale));
    window->aboutOverlay.resized(); // its panel grows where the editor is too small to read it
    if (corner != nullptr)
        corner->setBounds (getWidth() - cornerSize, getHeight() - cornerSize, cornerSize, cornerSize);

    processor.session().setLastEditorSize (wanted.getWidth(), wanted.getHeight());
    window->showSizeChoices (wanted, largestOnScreen());
    placementPending = true;
}

void StompkinAudioProcessorEditor::keepWindowOnScreen()
{
    // Only a window of our own (the Standalone's) may be moved; a host places its own.
    auto* top = dynamic_cast<juce::ResizableWindow*> (getTopLevelComponent());
    if (top == nullptr)
        return;

    const auto area = window->services->screenAreaFor (*this);
    auto frame = top->getScreenBounds();
    if (auto* peer = top->getPeer())
        if (const auto border = peer->getFrameSizeIfPresent())
            frame = border->addedTo (frame);
    if (area.isEmpty() || area.contains (frame))
        return;

    const auto placed = frame.constrainedWithin (area);
    top->setTopLeftPosition (top->getPosition() + (placed.getPosition() - frame.getPosition()));
    // The part that was off the screen was never drawn; without a window
    // manager nothing asks for it when it comes into view.
    top->repaint();
}

void StompkinAudioProcessorEditor::timerCallback()
{
    // The host or our own window follows a new editor size after this
    // resize has returned; look at where it ended up one tick later.
    if (placementPending)
    {
        placementPending = false;
        keepWindowOnScreen();
    }
    // The window may have moved to another display since the last resize.
    window->showSizeChoices (wanted, largestOnScreen());
    window->periodicUpdate();
}
