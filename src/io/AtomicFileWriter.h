#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** Replaces a file in one step: the new content goes to a hidden temporary
    file in the target's folder, every byte of it is written and flushed to
    disk, and only then is it renamed over the target (and the folder synced,
    so the new name survives a power loss too). A write that fails, runs out
    of space or is interrupted leaves the previous file as it was and no
    temporary file behind; one killed outright leaves a temporary file that
    removeStaleTemporaries clears later. Every file the plug-in writes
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

    /** The longest file name, in bytes of UTF-8, that the usual file systems hold. */
    static constexpr size_t maximumNameBytes = 255;

    /** Temporary files are named "." + the target's name + ".tmp-" + hex
        digits; the name is cut short where the whole would be too long. */
    static constexpr const char* temporaryPrefix = ".";
    static constexpr const char* temporaryMarker = ".tmp-";
    static bool isTemporaryName (const juce::String& fileName);

    /** Deletes the temporary files in `folder` (not below it) that are older
        than `minimumAge`: what writes killed half way left behind. Returns
        how many went. */
    static int removeStaleTemporaries (const juce::File& folder,
                                       juce::RelativeTime minimumAge = juce::RelativeTime::minutes (1));
};

} // namespace velmora
