#pragma once

#include "LilvTestHost.h"

#include <lv2/options/options.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

/** One running instance: stereo audio, the atom control and notify ports,
    latency, free-wheeling and enabled. */
class LilvTestInstance
{
public:
    LilvTestInstance (LilvTestHost& host, const LilvPlugin& plugin, double rate, int maximumBlock);
    ~LilvTestInstance();

    LilvTestInstance (const LilvTestInstance&) = delete;
    LilvTestInstance& operator= (const LilvTestInstance&) = delete;

    bool isValid() const { return instance != nullptr; }

    void activate();
    void deactivate();

    /** Queued for the next run: patch:Get of every parameter, or of one (a property URI). */
    void requestValues (const std::string& property = {});
    /** Queued for the next run: patch:Set of a parameter. */
    void setValue (const std::string& property, float value);
    void setEnabled (bool enabled) { enabledPort = enabled ? 1.0f : 0.0f; }

    /** Runs one cycle of numFrames on the audio in input (stereo, numFrames
        each) and returns the parameter values the plug-in published on its
        notify port during it, by property URI (empty when it published none). */
    std::map<std::string, float> run (int numFrames);

    std::array<std::vector<float>, 2> input, output;
    float latency() const { return latencyPort; }

    /** Saves the instance's state with lilv, as a host does for a session. */
    LilvState* saveState();
    /** Restores a state (saved or a preset's) through the plug-in's state interface. */
    void restoreState (const LilvState& state);

private:
    void connectPorts();

    LilvTestHost& host;
    const LilvPlugin& plugin;
    LilvInstance* instance = nullptr;
    int maximumBlock;

    // The atom buffers: 64-bit aligned, as LV2 atoms must be.
    std::vector<uint64_t> controlBuffer, notifyBuffer;
    std::vector<std::pair<std::string, float>> pendingSets;
    std::vector<std::string> pendingGets;
    float latencyPort = 0.0f, freeWheelingPort = 0.0f, enabledPort = 1.0f;

    int32_t maximumBlockOption = 0, sequenceSizeOption = 0;
    std::array<LV2_Options_Option, 3> options {};
    LV2_Feature optionsFeature {}, boundedBlockFeature {};
    std::array<const LV2_Feature*, 5> features {};
};
