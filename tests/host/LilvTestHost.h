#pragma once

#include <lilv/lilv.h>
#include <lv2/urid/urid.h>

#include <map>
#include <memory>
#include <string>
#include <deque>

/** The world of a small LV2 host on lilv, the library most Linux hosts build
    on: the built bundle loaded, the URID map the host offers its plug-ins,
    and the presets lilv finds for a plug-in. LilvTestInstance runs one. */
class LilvTestHost
{
public:
    /** Loads the bundle folder ("….lv2") into a fresh lilv world. */
    explicit LilvTestHost (const std::string& bundleFolder);
    ~LilvTestHost();

    LilvTestHost (const LilvTestHost&) = delete;
    LilvTestHost& operator= (const LilvTestHost&) = delete;

    /** The plug-in of that URI, or null when the bundle does not hold it. */
    const LilvPlugin* plugin (const std::string& uri) const;

    /** The presets the bundle publishes for the plug-in, by URI, with their labels. */
    std::map<std::string, std::string> presets (const LilvPlugin& plugin) const;

    /** The state of a preset as lilv reads it from the bundle (null when it cannot). */
    LilvState* presetState (const std::string& presetUri);

    LV2_URID map (const char* uri);
    const char* unmap (LV2_URID urid) const;
    LilvWorld* world() const { return lilvWorld; }
    LV2_URID_Map* mapFeature() { return &mapData; }

private:
    LilvWorld* lilvWorld = nullptr;
    std::map<std::string, LV2_URID> ids;
    std::deque<std::string> uris; // stable addresses for unmap()
    LV2_URID_Map mapData {};
    LV2_URID_Unmap unmapData {};

    friend class LilvTestInstance;
    LV2_Feature mapFeatureEntry {};
    LV2_Feature unmapFeatureEntry {};
};
