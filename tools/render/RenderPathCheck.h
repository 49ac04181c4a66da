#pragma once

#include "render/RenderOptions.h"

namespace velmora
{

/** Every path of a render, checked before anything is written: the input
    and the preset are regular files that exist (no FIFO or device); each
    output is a new file or a regular one, not a symbolic link, in a folder
    that exists and can be written; and no output is the input, the preset
    or the other output, also through links. */
class RenderPathCheck
{
public:
    static bool check (const RenderOptions& options, juce::String& error);

    /** The same file: the same device and inode when both exist, else the same canonical path. */
    static bool sameFile (const juce::File& a, const juce::File& b);

private:
    static bool checkInput (const juce::File& file, const juce::String& what, juce::String& error);
    static bool checkOutput (const juce::File& file, const juce::String& what, juce::String& error);
};

} // namespace velmora
