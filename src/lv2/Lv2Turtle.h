#pragma once

#include <string>

namespace velmora
{

/** The Turtle files that describe the LV2 bundle to hosts: the manifest,
    the plug-in with its ports (dsp.ttl) and the editor (ui.ttl). The ports
    come from Lv2PortLayout and the parameter table; the identity from the
    plug-in's build settings. Written into the bundle at build time. */
class Lv2Turtle
{
public:
    /** binaryName: the file name of the plug-in's shared object inside the bundle. */
    static std::string manifest (const std::string& binaryName);
    static std::string plugin();
    static std::string editor();

    static std::string pluginUri();
    static std::string editorUri();
    /** The state property that holds the plug-in's packed state document, base-64 encoded. */
    static std::string stateProperty();

    /** A number as a Turtle decimal ("50.0"), so hosts read it as a float. */
    static std::string decimal (float value);
};

} // namespace velmora
