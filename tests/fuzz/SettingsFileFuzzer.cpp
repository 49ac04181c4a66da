// The settings file as it may be found: any bytes in Stompkin.vls. Reading it
// must be safe, and settings the plug-in writes must read back the same.
#include "FuzzSandbox.h"

#include "io/XmlTextReader.h"
#include "settings/QX_PluginSettings.h"

#include <cstdint>

namespace
{
using velmora::QX_PluginSettings;

juce::File settingsFile()
{
    QX_PluginSettings paths;
    paths.loadSettings(); // the default folders, created, with a default file
    return paths.settingsFileToLoad();
}

/** The store writes its file into the folder the file names. An input that
    names one outside the sandbox is passed over, so a fuzz run never
    scatters files over the machine. */
bool keepsWritesInsideSandbox (const std::uint8_t* data, std::size_t size)
{
    const auto document = velmora::XmlTextReader::parse (data, size);
    if (document == nullptr || ! document->hasAttribute ("settingsPath"))
        return true;

    // Compared as text: for a folder such as "~nosuchuser/x" JUCE keeps a
    // path that is not absolute, whose chain of parents never reaches the
    // root, and File::isAChildOf recurses until the stack runs out.
    const auto folder = document->getStringAttribute ("settingsPath");
    const auto sandbox = fuzzing::FuzzSandbox::enter().folder().getFullPathName() + "/";
    return ! juce::File::isAbsolutePath (folder)
           || juce::File (folder).getFullPathName().startsWith (sandbox);
}

void requireSameValues (const QX_PluginSettings& a, const QX_PluginSettings& b)
{
    const auto same = a.presetsFolder == b.presetsFolder && a.samplesFolder == b.samplesFolder
                      && a.settingsFolder == b.settingsFolder && a.irFilesFolder == b.irFilesFolder
                      && a.midiMapsFolder == b.midiMapsFolder && a.newsfeedDisabled == b.newsfeedDisabled
                      && a.usingLegacyParameters == b.usingLegacyParameters && a.guiSizeSaved == b.guiSizeSaved
                      && a.savedWidth == b.savedWidth && a.savedHeight == b.savedHeight;
    fuzzing::require (same, "settings written by the plug-in read back the same");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzSandbox::enter();
    static const auto file = settingsFile();

    if (! keepsWritesInsideSandbox (data, size))
        return -1; // not added to the corpus

    fuzzing::require (file.replaceWithData (data, size), "the sandbox takes the input file");

    QX_PluginSettings settings;
    settings.loadSettings();

    // Only a file in the default folder is read back at the next start.
    if (settings.settingsFolder != settings.defaultSettingsFolder || ! settings.saveSettings())
        return 0;

    QX_PluginSettings reread;
    reread.loadSettings();
    requireSameValues (settings, reread);
    return 0;
}
