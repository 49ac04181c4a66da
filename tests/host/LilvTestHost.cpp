#include "LilvTestHost.h"

#include <lv2/presets/presets.h>

namespace
{
LV2_URID mapUri (LV2_URID_Map_Handle handle, const char* uri)
{
    return static_cast<LilvTestHost*> (handle)->map (uri);
}

const char* unmapUrid (LV2_URID_Unmap_Handle handle, LV2_URID urid)
{
    return static_cast<LilvTestHost*> (handle)->unmap (urid);
}

struct NodeDeleter
{
    void operator() (LilvNode* node) const { lilv_node_free (node); }
};
using Node = std::unique_ptr<LilvNode, NodeDeleter>;
} // namespace

LilvTestHost::LilvTestHost (const std::string& bundleFolder)
    : lilvWorld (lilv_world_new())
{
    mapData = { this, mapUri };
    unmapData = { this, unmapUrid };
    mapFeatureEntry = { LV2_URID__map, &mapData };
    unmapFeatureEntry = { LV2_URID__unmap, &unmapData };

    const auto path = bundleFolder.back() == '/' ? bundleFolder : bundleFolder + "/";
    const Node bundle (lilv_new_file_uri (lilvWorld, nullptr, path.c_str()));
    lilv_world_load_bundle (lilvWorld, bundle.get());
}

LilvTestHost::~LilvTestHost()
{
    lilv_world_free (lilvWorld);
}

const LilvPlugin* LilvTestHost::plugin (const std::string& uri) const
{
    const Node node (lilv_new_uri (lilvWorld, uri.c_str()));
    return lilv_plugins_get_by_uri (lilv_world_get_all_plugins (lilvWorld), node.get());
}

std::map<std::string, std::string> LilvTestHost::presets (const LilvPlugin& plugin) const
{
    std::map<std::string, std::string> result;
    const Node presetClass (lilv_new_uri (lilvWorld, LV2_PRESETS__Preset));
    const Node label (lilv_new_uri (lilvWorld, LILV_NS_RDFS "label"));

    auto* related = lilv_plugin_get_related (&plugin, presetClass.get());
    LILV_FOREACH (nodes, i, related)
    {
        const auto* preset = lilv_nodes_get (related, i);
        lilv_world_load_resource (lilvWorld, preset);
        const Node name (lilv_world_get (lilvWorld, preset, label.get(), nullptr));
        result[lilv_node_as_uri (preset)] = name != nullptr ? lilv_node_as_string (name.get()) : "";
    }
    lilv_nodes_free (related);
    return result;
}

LilvState* LilvTestHost::presetState (const std::string& presetUri)
{
    const Node preset (lilv_new_uri (lilvWorld, presetUri.c_str()));
    lilv_world_load_resource (lilvWorld, preset.get());
    return lilv_state_new_from_world (lilvWorld, &mapData, preset.get());
}

LV2_URID LilvTestHost::map (const char* uri)
{
    const auto [it, added] = ids.emplace (uri, (LV2_URID) uris.size() + 1);
    if (added)
        uris.emplace_back (uri);
    return it->second;
}

const char* LilvTestHost::unmap (LV2_URID urid) const
{
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}
