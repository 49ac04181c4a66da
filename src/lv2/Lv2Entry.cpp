// The LV2 entry points of the plug-in and of its editor: the descriptors
// hosts look up in the shared object, handing every call to Lv2Instance
// and Lv2EditorWindow.
#include "lv2/Lv2EditorWindow.h"
#include "dsp/SampleRateRange.h"
#include "lv2/Lv2Features.h"
#include "lv2/Lv2Instance.h"
#include "lv2/Lv2Turtle.h"

#include <lv2/instance-access/instance-access.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{
using velmora::Lv2EditorWindow;
using velmora::Lv2Features;
using velmora::Lv2Instance;
using velmora::Lv2Turtle;

// The handle is the Lv2Instance that instantiate returned; the host hands it back unchanged for
// every later call until cleanup deletes it.
Lv2Instance& instanceOf (LV2_Handle handle) { return *static_cast<Lv2Instance*> (handle); }
// The editor handle is the Lv2EditorWindow that instantiateEditor created, released only through
// destroy in the editor descriptor's cleanup.
Lv2EditorWindow& windowOf (LV2UI_Handle handle) { return *static_cast<Lv2EditorWindow*> (handle); }

//== the plug-in ==============================================================

LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features)
{
    // A rate the circuit is not built for is refused, as LV2 allows.
    if (! velmora::SampleRateRange::contains (sampleRate))
        return nullptr;
    return new Lv2Instance (sampleRate, features);
}

// The flags and features the host passes are not used, because the instance stores its whole state
// as one base-64 string.
LV2_State_Status saveState (LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state, uint32_t,
                            const LV2_Feature* const*)
{
    return instanceOf (handle).save (store, state);
}

LV2_State_Status restoreState (LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle state,
                               uint32_t, const LV2_Feature* const*)
{
    return instanceOf (handle).restore (retrieve, state);
}

/** JUCE's build runs a helper on the freshly linked plug-in that asks it, by
    this extension, to write the bundle's Turtle files beside itself. */
struct TurtleWriter
{
    // Returns 0 once all three files are written, and 1 as soon as one fails.
    int (*write) (const char* libraryPath);
};

int writeTurtle (const char* libraryPath)
{
    // A relative path is resolved against the current directory, so the files and any error
    // message use the full path.
    const auto library = std::filesystem::absolute (libraryPath);
    // The manifest names the binary by its file name alone, relative to the bundle: for
    // /out/x.lv2/libx.so it says lv2:binary <libx.so>.
    const std::pair<const char*, std::string> files[] { { "manifest.ttl", Lv2Turtle::manifest (library.filename().string()) },
                                                        { "dsp.ttl", Lv2Turtle::plugin() },
                                                        { "ui.ttl", Lv2Turtle::editor() } };
    for (const auto& [name, text] : files)
    {
        // trunc replaces a file from an earlier run, and binary keeps the newlines as written.
        std::ofstream out (library.parent_path() / name, std::ios::binary | std::ios::trunc);
        out << text;
        // A file that could not be opened leaves the stream failed as well, so this catches it
        // too; files written before the failure stay on disk.
        if (! out.flush())
        {
            std::cerr << "cannot write " << (library.parent_path() / name) << "\n";
            return 1;
        }
    }
    return 0;
}

const void* pluginExtension (const char* uri)
{
    // These are static so that the pointers handed to the host stay valid while the library is
    // loaded.
    static const LV2_State_Interface state { saveState, restoreState };
    static const TurtleWriter turtle { writeTurtle };

    if (std::strcmp (uri, LV2_STATE__interface) == 0)
        return &state;
    if (std::strcmp (uri, "https://lv2-extensions.juce.com/turtle_recall") == 0)
        return &turtle;
    return nullptr;
}

//== the editor ===============================================================

LV2UI_Handle instantiateEditor (const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function write,
                                LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    // The instance-access data is the plug-in's handle, the Lv2Instance from instantiate, so the
    // editor works on that same processor.
    auto* instance = Lv2Features::find<Lv2Instance*> (features, LV2_INSTANCE_ACCESS_URI);
    Lv2EditorWindow::HostSide host;
    host.parent = Lv2Features::find<LV2UI_Widget> (features, LV2_UI__parent);
    if (instance == nullptr || host.parent == nullptr)
        return nullptr; // both are required features of the editor

    host.write = write;
    host.controller = controller;
    // Resize, map and options are optional and stay null when absent; the options are read only
    // here, for the initial scale factor.
    host.resize = Lv2Features::find<const LV2UI_Resize*> (features, LV2_UI__resize);
    host.map = Lv2Features::find<const LV2_URID_Map*> (features, LV2_URID__map);
    host.scaleFactor = Lv2EditorWindow::scaleFactorIn (Lv2Features::find<const LV2_Options_Option*> (features, LV2_OPTIONS__options), host.map);
    return new Lv2EditorWindow (*instance, host, widget);
}

const void* editorExtension (const char* uri)
{
    // Returning 0 tells the host the editor is still open.
    static const LV2UI_Idle_Interface idle { [] (LV2UI_Handle handle) { windowOf (handle).idle(); return 0; } };
    // The feature's own handle stays null: the host calls the function with the editor's handle,
    // which windowOf turns back into the window.
    static const LV2UI_Resize resize { nullptr, [] (LV2UI_Feature_Handle handle, int width, int height)
                                       { return windowOf (handle).resizeFromHost (width, height); } };
    // These receive the editor's handle, so they forward to the window, not to the plug-in
    // instance.
    static const LV2_Options_Interface options { [] (LV2_Handle handle, LV2_Options_Option* o) { return windowOf (handle).getOptions (o); },
                                                 [] (LV2_Handle handle, const LV2_Options_Option* o) { return windowOf (handle).setOptions (o); } };

    if (std::strcmp (uri, LV2_UI__idleInterface) == 0)
        return &idle;
    if (std::strcmp (uri, LV2_UI__resize) == 0)
        return &resize;
    if (std::strcmp (uri, LV2_OPTIONS__interface) == 0)
        return &options;
    return nullptr;
}
} // namespace

// Index 0 is the only plug-in here; any other index returns null, which ends the host's
// enumeration.
LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    static const std::string uri = Lv2Turtle::pluginUri();
    // The URI string is static so its c_str stays valid; activate and deactivate do nothing, and
    // cleanup deletes the instance.
    static const LV2_Descriptor descriptor {
        uri.c_str(),
        instantiate,
        [] (LV2_Handle handle, uint32_t port, void* data) { instanceOf (handle).connect (port, data); },
        [] (LV2_Handle) {},
        [] (LV2_Handle handle, uint32_t numSamples) { instanceOf (handle).run (numSamples); },
        [] (LV2_Handle) {},
        [] (LV2_Handle handle) { delete &instanceOf (handle); },
        pluginExtension
    };
    return index == 0 ? &descriptor : nullptr;
}

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
    static const std::string uri = Lv2Turtle::editorUri();
    // Cleanup uses destroy rather than delete, so the window is torn down in step with the message
    // loop it runs.
    static const LV2UI_Descriptor descriptor {
        uri.c_str(),
        instantiateEditor,
        [] (LV2UI_Handle handle) { Lv2EditorWindow::destroy (&windowOf (handle)); },
        [] (LV2UI_Handle, uint32_t, uint32_t, uint32_t, const void*) {}, // the editor reads the processor itself
        editorExtension
    };
    return index == 0 ? &descriptor : nullptr;
}
