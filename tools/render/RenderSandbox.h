#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** A private data folder for the plug-in while it renders: renders start
    from the plug-in's defaults instead of the user's start-up preset, leave
    the user's settings alone, and never ask the news service. The folder is
    removed when the sandbox goes. Must exist before the plug-in is loaded. */
class RenderSandbox
{
public:
    RenderSandbox();
    ~RenderSandbox();

    bool isReady() const { return ready; }

private:
    juce::TemporaryFile folder { "stompkin-render" };
    bool ready = false;
};

} // namespace velmora
