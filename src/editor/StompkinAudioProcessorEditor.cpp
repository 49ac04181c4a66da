#include "editor/StompkinAudioProcessorEditor.h"

#include "editor/EditorSize.h"
#include "shell/StompkinAudioProcessor.h"

using velmora::EditorSize;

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
    corner->setAlpha (0.0f);

    const auto& settings = *processor.settings;
    const auto size = settings.guiSizeSaved ? EditorSize::usable (settings.savedWidth, settings.savedHeight)
                                            : EditorSize::usable (processor.lastEditorWidth, processor.lastEditorHeight);
    setBounds (getX(), getY(), size.getWidth(), size.getHeight());

    constrainer.setSizeLimits (EditorSize::minWidth, EditorSize::minHeight, EditorSize::maxWidth, EditorSize::maxHeight);
    constrainer.setFixedAspectRatio (EditorSize::aspectRatio);
    setConstrainer (&constrainer);
    setResizable (false, false); // sized from its own corner and the Size menu, never by the host's frame

    startTimer (tickMs);
}

StompkinAudioProcessorEditor::~StompkinAudioProcessorEditor()
{
    auto& settings = *processor.settings;
    if (settings.guiSizeSaved)
    {
        settings.savedWidth = getWidth();
        settings.savedHeight = getHeight();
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

void StompkinAudioProcessorEditor::resized()
{
    if (window == nullptr)
        return;

    const auto scale = windowScale();
    window->setTransform (juce::AffineTransform::scale (scale, scale));
    if (corner != nullptr)
        corner->setBounds (getWidth() - cornerSize, getHeight() - cornerSize, cornerSize, cornerSize);

    processor.lastEditorWidth = getWidth();
    processor.lastEditorHeight = getHeight();
}

void StompkinAudioProcessorEditor::timerCallback()
{
    window->periodicUpdate();
}
