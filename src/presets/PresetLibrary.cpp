#include "presets/PresetLibrary.h"

#include "io/AtomicFileWriter.h"
#include "shell/ParameterTable.h"
#include "shell/StompkinAudioProcessor.h"

namespace velmora
{

namespace
{
constexpr const char* saveTitle = "Save Preset";
constexpr const char* deleteTitle = "Delete preset";
constexpr const char* reloadTitle = "Reload preset";
} // namespace

PresetLibrary::PresetLibrary (StompkinAudioProcessor& p, QX_PresetMenu& m, PresetDialogs& d)
    : processor (p), menu (m), dialogs (d)
{
}

PresetLibrary::~PresetLibrary()
{
    // Answers still on their way from an open dialog are dropped.
    *alive = false;
}

bool& PresetLibrary::presetModified()
{
    return processor.settings->presetModified;
}

juce::File PresetLibrary::presetsFolder() const
{
    const auto& folder = processor.settings->presetsFolder;
    return juce::File::isAbsolutePath (folder) ? juce::File (folder) : juce::File();
}

juce::File PresetLibrary::ensureUserFolder (const juce::String& presetsFolder)
{
    if (! juce::File::isAbsolutePath (presetsFolder))
        return {};

    const auto folder = juce::File (presetsFolder).getChildFile (userFolderName);
    folder.createDirectory(); // a failure shows later, as a save that reports it
    return folder;
}

void PresetLibrary::rescanPresets()
{
    menu.rescanPresets (presetsFolder());
}

bool PresetLibrary::loadSelectedPreset()
{
    const auto position = menu.currentIndex;
    if (processor.currentPresetIndex == (float) position)
        return false;

    const auto path = menu.pathAt (position);
    const auto applied = path.isNotEmpty() && processor.loadPresetFile (juce::File (path));
    processor.currentPresetIndex = (float) position;
    return applied;
}

void PresetLibrary::selectPreviousPreset()
{
    menu.selectPreviousPreset();
}

void PresetLibrary::selectNextPreset()
{
    menu.selectNextPreset();
}

void PresetLibrary::savePresetAs()
{
    // Made again here, in case it was removed since start-up: the file
    // browser cannot create folders, so a missing one would fail every save.
    const auto startFolder = ensureUserFolder (processor.settings->presetsFolder);
    const auto suggestedName = menu.getText().removeCharacters ("*").trim();
    const auto suggested = suggestedName.isEmpty() ? startFolder
                                                   : startFolder.getChildFile (suggestedName + QX_PresetMenu::presetExtension);

    dialogs.chooseFileToSave (saveTitle, suggested, "*.vlp", [this, flag = alive] (const juce::File& chosen)
    {
        if (! *flag || chosen == juce::File())
            return;

        if (chosen.hasFileExtension (QX_PresetMenu::presetExtension))
            return saveTo (chosen);

        // Only ".vlp" files are presets: a name typed without the extension
        // gets it, and the dialog's overwrite warning did not cover that file.
        const auto withExtension = chosen.getSiblingFile (chosen.getFileName() + QX_PresetMenu::presetExtension);
        if (! withExtension.exists())
            return saveTo (withExtension);

        dialogs.confirm (saveTitle,
                         "A preset named " + withExtension.getFileNameWithoutExtension()
                             + " already exists. Do you want to replace it?",
                         [this, flag, withExtension] (bool replace)
                         {
                             if (*flag && replace)
                                 saveTo (withExtension);
                         });
    });
}

void PresetLibrary::saveTo (const juce::File& file)
{
    const auto previousName = processor.currentPresetName;
    const auto newName = file.getFileNameWithoutExtension();
    processor.currentPresetName = newName;

    // The folder may have been removed while the dialog was open.
    file.getParentDirectory().createDirectory();
    if (! writePresetFile (file))
    {
        // Nothing was saved: the sound is still unsaved and still belongs to the old preset.
        processor.currentPresetName = previousName;
        dialogs.showError (saveTitle,
                           "The preset could not be saved to " + file.getFullPathName()
                               + ". Please check that the folder exists and that you may write to it.");
        return;
    }

    presetModified() = false;
    rescanPresets();

    auto position = menu.presetNames.indexOf (newName);
    if (position < 0)
        position = 1; // saved outside the presets folder
    menu.selectPosition (position);
}

void PresetLibrary::deleteCurrentPreset()
{
    const auto oldIndex = menu.currentIndex;
    const auto path = menu.pathAt (oldIndex);
    if (path.isEmpty())
        return;

    const juce::File file (path);
    dialogs.confirm (deleteTitle,
                     "Do you want to permanently delete " + file.getFileNameWithoutExtension() + "?",
                     [this, flag = alive, file, oldIndex] (bool ok)
                     {
                         if (! *flag || ! ok)
                             return;

                         if (! file.deleteFile()) // a file that is already gone counts as deleted
                             return;

                         rescanPresets();
                         if (const auto position = QX_PresetMenu::previousPosition (oldIndex, menu.presetPaths.size()); position >= 0)
                             menu.selectPosition (position);
                     });
}

void PresetLibrary::reloadCurrentPreset()
{
    dialogs.confirm (reloadTitle,
                     "Do you want to discard your changes and go back to the saved preset?",
                     [this, flag = alive] (bool ok)
                     {
                         if (! *flag || ! ok)
                             return;

                         if (const auto path = menu.pathAt (menu.currentIndex); path.isNotEmpty())
                             processor.loadPresetFile (juce::File (path));

                         presetModified() = false;
                         markPresetModified (false);
                     });
}

void PresetLibrary::randomizeParameters (juce::Random& random)
{
    for (int index = 0; index < ParameterTable::count; ++index)
    {
        // One draw for every parameter, so a lock never shifts the others' values.
        const auto drawn = random.nextFloat();
        auto& p = processor.parameter (index);
        if (! processor.lockedParameters[(size_t) index] && p.randomizable)
            p.setValueNotifyingHost (drawn);
    }

    presetModified() = true;
    markPresetModified (true);
}

void PresetLibrary::markPresetModified (bool modified)
{
    menu.markPresetModified (modified);
}

juce::String PresetLibrary::syncPresetMenu()
{
    const auto startUp = processor.currentPresetIndex == 0.0f && processor.currentPresetName.isEmpty();
    const auto name = startUp ? juce::String (initPresetName) : processor.currentPresetName;

    auto position = menu.presetNames.indexOf (name);
    if (position < 0)
        position = 1;
    processor.currentPresetIndex = (float) position;

    menu.selectPosition (position);

    if (! startUp)
        markPresetModified (presetModified());

    return name;
}

bool PresetLibrary::writePresetFile (const juce::File& file)
{
    return writePresetFile (processor, file);
}

bool PresetLibrary::writePresetFile (StompkinAudioProcessor& source, const juce::File& file)
{
    juce::XmlElement element (StompkinAudioProcessor::stateTag);
    source.writingPreset = true;
    source.writeStateDocument (element);
    source.writingPreset = false;
    return AtomicFileWriter::writeXml (file, element);
}

} // namespace velmora
