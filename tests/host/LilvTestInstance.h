#pragma once

#include "LilvTestHost.h"

#include <lv2/options/options.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

/** How a host announces its longest block (buf-size's maxBlockLength). */
struct LilvBlockLengthOption
{
    const char* type = "http://lv2plug.in/ns/ext/atom#Int";
    int bytes = 4;
    int announced = 0; // the length announced; 0: the instance's maximum block
    const char* describe() const;
};

/** One running instance, hosted the way lilv-based hosts (Ardour, jalv,
    Carla) host a plug-in: stereo audio, a float for every control port,
    which the host sets and the plug-in reads, port values saved with the
    state and set again when a state is restored. */
class LilvTestInstance
{
public:
    using BlockLengthOption = LilvBlockLengthOption;

    /** Without a block length option the host offers no options at all, as lv2apply does. */
    LilvTestInstance (LilvTestHost& host, const LilvPlugin& plugin, double rate, int maximumBlock,
                      std::optional<BlockLengthOption> blockLength = BlockLengthOption {});
    ~LilvTestInstance();

    LilvTestInstance (const LilvTestInstance&) = delete;
    LilvTestInstance& operator= (const LilvTestInstance&) = delete;

    bool isValid() const { return instance != nullptr; }
    /** The plug-in's own handle, as instance-access gives it to an editor. */
    void* handle() const { return lilv_instance_get_handle (instance); }

    void activate();
    void deactivate();

    /** The host's value of a control port, by symbol (parameter ID, "enabled", "latency"). */
    float& port (const std::string& symbol);

    /** Runs one cycle of numFrames on the audio in input (stereo, numFrames each). */
    void run (int numFrames);

    std::array<std::vector<float>, 2> input, output;

    /** Saves the state as a host does for a session: the plug-in's state and the input ports' values. */
    LilvState* saveState();
    /** Restores a state (saved or a preset's) as lilv does: the plug-in's state, then the ports' values. */
    void restoreState (const LilvState& state);

    /** Hands the plug-in this text as its state property, as a host does
        with the text it read from a session file, and returns the status. */
    int restorePluginStateText (const std::string& text);

    /** The document the plug-in saves as its state, by attribute ("Sustain",
        "isHQ", "presetName"...): what it holds, whatever the ports say. */
    std::map<std::string, std::string> pluginDocument();
    /** A parameter's normalised value in that document, by parameter ID. */
    float pluginValue (const std::string& id);

    const LV2_URID floatType; // port values travel with states as atom:Float

private:
    void connectPorts();

    LilvTestHost& host;
    const LilvPlugin& plugin;
    LilvInstance* instance = nullptr;
    int maximumBlock;

    std::map<std::string, float> controls; // by symbol, one stable float per control port

    int64_t maximumBlockOption = 0;
    std::array<LV2_Options_Option, 2> options {};
    LV2_Feature optionsFeature {}, boundedBlockFeature {};
    std::vector<const LV2_Feature*> features;
};
