// The plug-in's editor as an LV2 host opens it: the editor's descriptor from
// the bundle's shared object, an X11 window of the host's as parent, the
// plug-in instance through instance-access, the host's idle calls. The host
// owns the parameter ports, so whatever the plug-in changes while its editor
// is open must come back through the editor's port-write function.
#include "BuiltBundles.h"
#include "FactoryPresetValues.h"
#include "LilvTestInstance.h"

#include "lv2/Lv2PortLayout.h"
#include "shell/ParameterTable.h"

#include <gtest/gtest.h>

#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <map>

namespace
{
/** What the editor writes to the host, by port index. */
struct PortWrites
{
    std::map<uint32_t, float> latest;
    int count = 0;

    static void write (LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol, const void* buffer)
    {
        auto& self = *static_cast<PortWrites*> (controller);
        if (size == sizeof (float) && protocol == 0)
            self.latest[port] = *static_cast<const float*> (buffer);
        ++self.count;
    }
};

struct StateDeleter
{
    void operator() (LilvState* state) const { lilv_state_free (state); }
};

bool isChildOf (Display* display, Window parent, Window child)
{
    Window root = 0, parentOfParent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
        return false;
    const auto found = std::find (children, children + count, child) != children + count;
    XFree (children);
    return found;
}
} // namespace

TEST (Lv2Editor, OpensInTheHostsWindowAndWritesWhatThePluginChangesToThePorts)
{
    LilvTestHost host (hosted::lv2Bundle().toStdString());
    const auto* plugin = host.plugin (hosted::lv2Uri().toStdString());
    ASSERT_NE (plugin, nullptr);
    LilvTestInstance instance (host, *plugin, 48000.0, 512);
    ASSERT_TRUE (instance.isValid());
    instance.activate();
    instance.run (512);

    // The editor's descriptor, from the binary lilv names for it.
    auto* uis = lilv_plugin_get_uis (plugin);
    ASSERT_EQ (lilv_uis_size (uis), 1u);
    const auto* ui = lilv_uis_get (uis, lilv_uis_begin (uis));
    char* binary = lilv_file_uri_parse (lilv_node_as_uri (lilv_ui_get_binary_uri (ui)), nullptr);
    const std::string editorUri = lilv_node_as_uri (lilv_ui_get_uri (ui));
    lilv_uis_free (uis);
    auto* library = dlopen (binary, RTLD_NOW | RTLD_LOCAL);
    lilv_free (binary);
    ASSERT_NE (library, nullptr) << dlerror();
    auto getDescriptor = reinterpret_cast<const LV2UI_Descriptor* (*) (uint32_t)> (dlsym (library, "lv2ui_descriptor"));
    ASSERT_NE (getDescriptor, nullptr);
    const auto* descriptor = getDescriptor (0);
    ASSERT_NE (descriptor, nullptr);
    EXPECT_EQ (editorUri, descriptor->URI);
    const auto* idle = static_cast<const LV2UI_Idle_Interface*> (descriptor->extension_data (LV2_UI__idleInterface));
    ASSERT_NE (idle, nullptr);

    // The host's window, and the features a host on lilv and suil offers.
    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    const auto parent = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 400, 300, 0, 0, 0);
    XMapWindow (display, parent);
    XSync (display, False);

    const LV2_Feature instanceAccess { LV2_INSTANCE_ACCESS_URI, instance.handle() };
    const LV2_Feature parentFeature { LV2_UI__parent, (void*) parent };
    const LV2_Feature idleFeature { LV2_UI__idleInterface, nullptr };
    const LV2_Feature mapFeature { LV2_URID__map, host.mapFeature() };
    const LV2_Feature* features[] { &instanceAccess, &parentFeature, &idleFeature, &mapFeature, nullptr };

    PortWrites writes;
    LV2UI_Widget widget = nullptr;
    auto* editor = descriptor->instantiate (descriptor, hosted::lv2Uri().toRawUTF8(), hosted::lv2Bundle().toRawUTF8(),
                                            PortWrites::write, &writes, &widget, features);
    ASSERT_NE (editor, nullptr);
    ASSERT_NE (widget, nullptr);
    for (int i = 0; i < 10; ++i)
        idle->idle (editor);
    XSync (display, False);
    EXPECT_TRUE (isChildOf (display, parent, (Window) (uintptr_t) widget)) << "the editor sits in the host's window";
    EXPECT_EQ (writes.count, 0) << "opening the editor changes nothing";

    // A preset the host loads while the editor is open: the plug-in's state
    // changes every parameter (HQ aside), and the editor tells the host.
    const auto bank = hosted::factoryPresetValues();
    const auto preset = std::find_if (bank.begin(), bank.end(), [] (const auto& p) { return p.name == "05 - Doom Sustain"; });
    ASSERT_NE (preset, bank.end());
    for (const auto& [uri, label] : host.presets (*plugin))
        if (label == preset->name.toStdString())
            if (const std::unique_ptr<LilvState, StateDeleter> state (host.presetState (uri)); state != nullptr)
                instance.restoreState (*state);
    idle->idle (editor);

    const auto& specs = velmora::ParameterTable::specs();
    for (int index = 0; index < (int) specs.size(); ++index)
    {
        const auto& spec = specs[(size_t) index];
        const auto port = velmora::Lv2PortLayout::parameterPort (index);
        if (index == velmora::ParameterTable::hq)
        {
            EXPECT_EQ (writes.latest.count (port), 0u) << "a preset leaves HQ alone";
            continue;
        }
        const auto value = preset->values.at (spec.id);
        ASSERT_EQ (writes.latest.count (port), 1u) << spec.id << " was not written";
        EXPECT_EQ (writes.latest.at (port), spec.isSwitch() ? value : spec.real (value)) << spec.id;
    }

    descriptor->cleanup (editor);
    XDestroyWindow (display, parent);
    XCloseDisplay (display);
    dlclose (library);
}
