// JUCE's host-driven event loop needs the X11 declarations of its GUI module.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "lv2/Lv2EditorWindow.h"

#include "lv2/Lv2Instance.h"

#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

#include <lv2/atom/atom.h>

namespace velmora
{

struct Lv2EditorWindow::EventLoop
{
   #if JUCE_LINUX || JUCE_BSD
    juce::SharedResourcePointer<juce::HostDrivenEventLoop> loop;

    void run() { loop->processPendingEvents(); }
   #else
    void run() {}
   #endif
};

Lv2EditorWindow::Lv2EditorWindow (Lv2Instance& instanceIn, const HostSide& hostIn, LV2UI_Widget* widget)
    : eventLoop (std::make_unique<EventLoop>()),
      instance (instanceIn),
      host (hostIn),
      editor (instance.getProcessor().createEditorIfNeeded()),
      portWriter (instance.getProcessor())
{
    if (editor == nullptr)
        return;

    const auto area = editorArea();
    setSize (area.getWidth(), area.getHeight());
    addAndMakeVisible (*editor);

    setBroughtToFrontOnMouseClick (true);
    setOpaque (true);
    setVisible (false);
    removeFromDesktop();
    addToDesktop (0, host.parent);
    editor->addComponentListener (this);

    *widget = getWindowHandle();
    setVisible (true);
    applyScale();
}

Lv2EditorWindow::~Lv2EditorWindow()
{
    if (editor != nullptr)
    {
        editor->removeComponentListener (this);
        instance.getProcessor().editorBeingDeleted (editor.get());
    }
}

void Lv2EditorWindow::destroy (Lv2EditorWindow* window)
{
    const EventLoop keepRunning;
    delete window;
}

void Lv2EditorWindow::idle()
{
    eventLoop->run();

    if (host.write == nullptr)
        return;

    portWriter.writePending ([this] (uint32_t port, float value)
    {
        host.write (host.controller, port, sizeof (float), 0, &value);
    });
}

int Lv2EditorWindow::resizeFromHost (int width, int height)
{
    const juce::ScopedValueSetter<bool> scope (hostIsResizing, true);
    setSize (width, height);
    return 0;
}

void Lv2EditorWindow::resized()
{
    const juce::ScopedValueSetter<bool> scope (hostIsResizing, true);
    if (editor != nullptr)
    {
        const auto local = editor->getLocalArea (this, getLocalBounds());
        editor->setBoundsConstrained ({ local.getWidth(), local.getHeight() });
    }
}

void Lv2EditorWindow::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized && ! hostIsResizing)
        askHostToFitEditor();
}

juce::Rectangle<int> Lv2EditorWindow::editorArea() const
{
    return editor != nullptr ? getLocalArea (editor.get(), editor->getLocalBounds()) : juce::Rectangle<int>();
}

void Lv2EditorWindow::askHostToFitEditor()
{
    if (editor == nullptr)
        return;

    const auto area = editorArea();
    if (host.resize != nullptr && host.resize->ui_resize != nullptr)
        host.resize->ui_resize (host.resize->handle, area.getWidth(), area.getHeight());

    setSize (area.getWidth(), area.getHeight());
    repaint();
}

void Lv2EditorWindow::applyScale()
{
    if (editor == nullptr)
        return;
    editor->setScaleFactor (host.scaleFactor.value_or (1.0f));
    askHostToFitEditor();
}

std::optional<float> Lv2EditorWindow::scaleFactorIn (const LV2_Options_Option* options, const LV2_URID_Map* map)
{
    if (options == nullptr || map == nullptr)
        return {};

    const auto key = map->map (map->handle, LV2_UI__scaleFactor);
    const auto floatType = map->map (map->handle, LV2_ATOM__Float);
    for (auto* option = options; option->value != nullptr; ++option)
        if (option->key == key && option->type == floatType && option->size == sizeof (float))
            return *static_cast<const float*> (option->value);
    return {};
}

uint32_t Lv2EditorWindow::getOptions (LV2_Options_Option* options)
{
    if (host.map == nullptr || ! host.scaleFactor)
        return LV2_OPTIONS_SUCCESS;

    const auto key = host.map->map (host.map->handle, LV2_UI__scaleFactor);
    for (auto* option = options; option->key != 0; ++option)
        if (option->context == LV2_OPTIONS_INSTANCE && option->subject == 0 && option->key == key)
        {
            option->type = host.map->map (host.map->handle, LV2_ATOM__Float);
            option->size = sizeof (float);
            option->value = &*host.scaleFactor;
        }
    return LV2_OPTIONS_SUCCESS;
}

uint32_t Lv2EditorWindow::setOptions (const LV2_Options_Option* options)
{
    if (options == nullptr)
        return LV2_OPTIONS_SUCCESS;

    for (auto* option = options; option->key != 0; ++option)
    {
        if (option->context != LV2_OPTIONS_INSTANCE || option->subject != 0)
            continue;

        const LV2_Options_Option justThisOne[] { *option, {} };
        if (const auto factor = scaleFactorIn (justThisOne, host.map))
        {
            host.scaleFactor = factor;
            applyScale();
        }
    }
    return LV2_OPTIONS_SUCCESS;
}

} // namespace velmora
