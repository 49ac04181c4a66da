#include "settings/QX_PluginSettings.h"

#include "settings/CommonDocumentsFolder.h"
#include "io/AtomicFileWriter.h"
#include "io/XmlTextReader.h"

#include <cmath>

namespace velmora
{

namespace
{
const juce::String makerFolder { "Velmora" };
const juce::String productFolder { JucePlugin_Name };
const juce::String pluginCodeText { juce::String ((juce::int32) JucePlugin_PluginCode) };

const juce::XmlElement* firstChildNamed (const juce::XmlElement& parent, const juce::String& tag)
{
    // Tags are compared exactly; XmlElement's own lookup ignores case.
    for (auto* child : parent.getChildIterator())
        if (child->getTagName() == tag)
            return child;
    return nullptr;
}

const char* flagText (bool flag) { return flag ? "1" : "0"; }
} // namespace

QX_PluginSettings::QX_PluginSettings() : settingsFileName (juce::String (JucePlugin_Name) + ".vls") {}

juce::String QX_PluginSettings::rootTag() { return "VELPLG_" + pluginCodeText + "_Plugin_Settings"; }
juce::String QX_PluginSettings::legacyRootTag() { return pluginCodeText + "_Plugin_Settings"; }

juce::File QX_PluginSettings::settingsFileToLoad() const
{
    const auto path = defaultSettingsFolder + settingsFileName;
    return juce::File::isAbsolutePath (defaultSettingsFolder) ? juce::File (path) : juce::File();
}

juce::File QX_PluginSettings::settingsFileToSave() const
{
    // A folder taken from the file is used as it is, but a relative one would
    // land wherever the host happens to run: such a file is not written.
    const auto path = settingsFolder + settingsFileName;
    return juce::File::isAbsolutePath (settingsFolder) ? juce::File (path) : juce::File();
}

void QX_PluginSettings::computeDefaultFolders()
{
    const auto maker = CommonDocumentsFolder::path() + "/" + makerFolder;

    defaultSettingsFolder = maker + "/Settings/";
    defaultPresetsFolder = maker + "/Presets/" + productFolder + "/";
    defaultSamplesFolder = maker + "/Samples/" + productFolder + "/";
    defaultIrFilesFolder = maker + "/IRs/" + productFolder + "/";
    defaultMidiMapsFolder = maker + "/MIDI/" + productFolder + "/";

    settingsFolder = defaultSettingsFolder;
    presetsFolder = defaultPresetsFolder;
    samplesFolder = defaultSamplesFolder;
    irFilesFolder = defaultIrFilesFolder;
    midiMapsFolder = defaultMidiMapsFolder;
}

void QX_PluginSettings::createRequiredFolders() const
{
    // Failures are not reported: the values in memory stay usable without the folders.
    for (const auto& folder : { settingsFolder, midiMapsFolder })
        if (juce::File::isAbsolutePath (folder))
            juce::File (folder).createDirectory();
}

void QX_PluginSettings::loadSettings()
{
    // A file in the old form is deleted and the load starts over, which then
    // writes a fresh file. Twice at most, whatever the disk does meanwhile.
    for (int attempt = 0; attempt < 2; ++attempt)
        if (loadOnce() == LoadResult::done)
            return;
}

QX_PluginSettings::LoadResult QX_PluginSettings::loadOnce()
{
    computeDefaultFolders();
    loadedSettingsVersion = currentSettingsVersion;
    createRequiredFolders();
    if (juce::File::isAbsolutePath (settingsFolder))
        AtomicFileWriter::removeStaleTemporaries (juce::File (settingsFolder));

    const auto file = settingsFileToLoad();
    if (file == juce::File() || ! file.existsAsFile())
    {
        saveSettings();
        return LoadResult::done;
    }

    // A file that is not a readable XML document is left as it is and the
    // defaults stay in force; rewriting it would destroy whatever it holds.
    if (auto document = XmlTextReader::parseFile (file))
    {
        const auto tag = document->getTagName();

        if (tag == rootTag())
        {
            // Another product's file: nothing is taken from it.
            if (document->getStringAttribute ("pluginName") == JucePlugin_Name)
            {
                readValues (*document);
                followChosenSettingsFolder();
            }
        }
        else if (tag == legacyRootTag())
        {
            document.reset();
            return file.deleteFile() ? LoadResult::legacyFileRemoved : LoadResult::done;
        }
    }

    if (loadedSettingsVersion < currentSettingsVersion)
        saveSettings();

    return LoadResult::done;
}

void QX_PluginSettings::followChosenSettingsFolder()
{
    // The file in the default folder names the folder the user chose; the
    // file there holds what was saved since. When it is gone or unreadable,
    // the default file's own copy of the values stays in force.
    const auto chosen = settingsFileToSave();
    if (chosen == juce::File() || chosen == settingsFileToLoad() || ! chosen.existsAsFile())
        return;

    if (const auto document = XmlTextReader::parseFile (chosen);
        document != nullptr && document->getTagName() == rootTag()
        && document->getStringAttribute ("pluginName") == JucePlugin_Name)
    {
        const auto folder = settingsFolder;
        readValues (*document);
        settingsFolder = folder; // one step only: the default file says where the settings live
    }
}

void QX_PluginSettings::readValues (const juce::XmlElement& root)
{
    loadedSettingsVersion = root.getIntAttribute ("settingsVersion", 0);

    presetsFolder = root.getStringAttribute ("presetsPath", defaultPresetsFolder);
    samplesFolder = root.getStringAttribute ("samplesPath", defaultSamplesFolder);
    settingsFolder = root.getStringAttribute ("settingsPath", defaultSettingsFolder);
    irFilesFolder = root.getStringAttribute ("irFilesPath", defaultIrFilesFolder);
    midiMapsFolder = root.getStringAttribute ("midiMapsPath", defaultMidiMapsFolder);

    newsfeedDisabled = root.getBoolAttribute ("newsfeedDisabled", false);
    usingLegacyParameters = root.getBoolAttribute ("usingLegacyParameters", false);
    guiSizeSaved = root.getBoolAttribute ("guiSizeSaved", false);

    savedWidth = root.getIntAttribute ("savedWidth", 960);
    savedHeight = root.getIntAttribute ("savedHeight", 540);

    if (const auto* custom = firstChildNamed (root, customSettingsTag))
    {
        customSettings.clearQuick();
        for (int i = 0; i < custom->getNumAttributes(); ++i)
            customSettings.add ({ custom->getAttributeName (i), custom->getAttributeValue (i).getDoubleValue(), i });
    }
}

std::unique_ptr<juce::XmlElement> QX_PluginSettings::createDocument() const
{
    auto root = std::make_unique<juce::XmlElement> (rootTag());

    root->setAttribute ("pluginName", JucePlugin_Name);
    root->setAttribute ("settingsVersion", juce::String (currentSettingsVersion));
    root->setAttribute ("presetsPath", presetsFolder);
    root->setAttribute ("samplesPath", samplesFolder);
    root->setAttribute ("settingsPath", settingsFolder);
    root->setAttribute ("irFilesPath", irFilesFolder);
    root->setAttribute ("midiMapsPath", midiMapsFolder);
    root->setAttribute ("newsfeedDisabled", flagText (newsfeedDisabled));
    root->setAttribute ("usingLegacyParameters", flagText (usingLegacyParameters));
    root->setAttribute ("guiSizeSaved", flagText (guiSizeSaved));
    root->setAttribute ("savedWidth", savedWidth);
    root->setAttribute ("savedHeight", savedHeight);

    if (! customSettings.isEmpty())
    {
        auto* custom = root->createNewChildElement (customSettingsTag);
        for (const auto& entry : customSettings)
        {
            // The framework's number writer passes the value through an int
            // on the way, which is undefined for NaN and infinity; those are
            // written as their text, which reads back as the same value.
            if (std::isfinite (entry.value))
                custom->setAttribute (entry.name, entry.value);
            else
                custom->setAttribute (entry.name, juce::String (entry.value));
        }
    }

    return root;
}

bool QX_PluginSettings::saveSettings()
{
    const auto file = settingsFileToSave();
    if (file == juce::File())
        return false;

    // The folder may have been removed while the plug-in ran.
    file.getParentDirectory().createDirectory();
    const auto document = createDocument();
    const auto saved = AtomicFileWriter::writeXml (file, *document);

    // The next load reads the default folder's file: with a folder of the
    // user's choosing, that file gets the same document, so it says where
    // the settings live (and keeps a copy of them).
    if (const auto pointer = settingsFileToLoad(); pointer != juce::File() && pointer != file)
    {
        pointer.getParentDirectory().createDirectory();
        AtomicFileWriter::writeXml (pointer, *document);
    }
    return saved;
}

} // namespace velmora
