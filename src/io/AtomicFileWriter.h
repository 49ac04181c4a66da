#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** Replaces a file in one step: the new content goes to a hidden temporary
    file in the target's folder, is flushed to disk, and only then renamed over
    the target. A write that fails or is interrupted leaves the previous file
    as it was and no temporary file behind. Every file the plug-in writes
    (settings, presets, the news store) goes through here. */
class AtomicFileWriter
{
public:
    /** Writes the bytes; true when the target now holds exactly them. */
    static bool write (const juce::File& target, const void* data, size_t numBytes);

    /** Writes the text as UTF-8 without a byte-order mark. */
    static bool writeText (const juce::File& target, const juce::String& text);

    /** Writes the element with the standard XML text format: declaration,
        "\r\n" line ends and attributes wrapped after 60 columns. */
    static bool writeXml (const juce::File& target, const juce::XmlElement& element);
};

} // namespace velmora
