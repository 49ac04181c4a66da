#include "presets/PresetLibrary.h"

#include "io/AtomicFileWriter.h"
#include "presets/FactoryPresetInstaller.h"
#include "presets/PresetName.h"
#include "presets/PresetPath.h"
#include "shell/ParameterTable.h"
#include "shell/StompkinAudioProcessor.h"

#include <algorithm>
#include <filesystem>

namespace velmora
{

namespace
{
constexpr const char* saveTitle = "Save Preset";
constexpr const char* deleteTitle = "Delete preset";
constexpr const char* deleteFactoryTitle = "Delete factory preset";
constexpr const char* restoreTitle = "Restore factory presets";
constexpr const char* reloadTitle = "Reload preset";
constexpr const char* loadTitle = "Load preset";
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

PresetSession& PresetLibrary::session()
{
    return processor.session();
}

juce::File PresetLibrary::presetsFolder() const
{
    return processor.presetsFolder();
}

juce::File PresetLibrary::ensureUserFolder (const juce::String& presetsFolder)
{
    if (! juce::File::isAbsolutePath (presetsFolder))
        return {};

    const auto folder = juce::File (presetsFolder).getChildFile (userFolderName);
    folder.createDirectory(); // a failure shows later, as a save that reports it
    return folder;
}

void PresetLibrary::removeLeftovers (const juce::String& presetsFolder)
{
    if (! juce::File::isAbsolutePath (presetsFolder) || ! juce::File (presetsFolder).isDirectory())
        return;

    FactoryPresetInstaller::removeStaleStaging (presetsFolder);

    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root (presetsFolder.toStdString());
    AtomicFileWriter::removeStaleTemporaries (juce::File (presetsFolder));
    // The iterator does not descend into linked folders.
    for (fs::recursive_directory_iterator it (root, fs::directory_options::skip_permission_denied, error), end;
         ! error && it != end; it.increment (error))
        if (fs::is_directory (it->symlink_status (error)))
            AtomicFileWriter::removeStaleTemporaries (juce::File (juce::String (it->path().string())));
}

void PresetLibrary::rescanPresets()
{
    menu.rescanPresets (presetsFolder());
}

juce::File PresetLibrary::loadedPresetFile() const
{
    return PresetPath::resolve (presetsFolder(), processor.session().currentPresetPath());
}

bool PresetLibrary::loadSelectedPreset()
{
    const auto position = menu.currentIndex;
    const auto path = menu.pathAt (position);
    if (path.isEmpty() || juce::File (path) == loadedPresetFile())
        return false;

    if (! processor.loadPresetFile (juce::File (path)))
    {
        // The sound is still the loaded preset's, so the bar goes back to it.
        dialogs.showError (loadTitle, "\"" + juce::File (path).getFileNameWithoutExtension()
                                          + "\" could not be loaded: the file cannot be read or is not a Stompkin preset.");
        showLoadedPreset();
        return false;
    }

    session().setCurrentPresetIndex (position);
    return true;
}

void PresetLibrary::showLoadedPreset()
{
    const auto position = menu.positionOf (loadedPresetFile());
    if (position >= 0)
        menu.showPosition (position);
    else
        menu.showUnlisted (session().currentPresetName());
    markPresetModified (session().presetModified());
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
    const auto startFolder = ensureUserFolder (processor.settings().presetsFolder);
    const auto suggestedName = menu.getText().removeCharacters ("*").trim();
    const auto suggested = suggestedName.isEmpty() ? startFolder
                                                   : startFolder.getChildFile (suggestedName + QX_PresetMenu::presetExtension);

    dialogs.chooseFileToSave (saveTitle, suggested, "*.vlp", [this, flag = alive] (const juce::File& chosen)
    {
        if (! *flag || chosen == juce::File())
            return;

        // Whatever dialog answered, the name is checked before anything is written.
        const auto name = chosen.hasFileExtension (QX_PresetMenu::presetExtension) ? chosen.getFileNameWithoutExtension()
                                                                                  : chosen.getFileName();
        if (const auto problem = PresetName::problemWith (name); problem.isNotEmpty())
            return dialogs.showError (saveTitle, problem);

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
    const auto previousName = session().currentPresetName();
    const auto newName = file.getFileNameWithoutExtension();
    session().setPresetName (newName);

    // The folder may have been removed while the dialog was open.
    file.getParentDirectory().createDirectory();
    if (! writePresetFile (file))
    {
        // Nothing was saved: the sound is still unsaved and still belongs to the old preset.
        session().setPresetName (previousName);
        dialogs.showError (saveTitle,
                           "The preset could not be saved to " + file.getFullPathName()
                               + ". Please check that the folder exists and that you may write to it.");
        return;
    }

    session().presetLoaded (newName, PresetPath::relative (presetsFolder(), file));
    rescanPresets();

    // The saved file is the loaded preset now: selecting it loads nothing.
    // One saved outside the presets folder is shown by name, with nothing ticked.
    const auto position = menu.positionOf (file);
    session().setCurrentPresetIndex (position);
    if (position >= 0)
        menu.showPosition (position);
    else
        menu.showUnlisted (newName);
}

void PresetLibrary::deleteCurrentPreset()
{
    const auto oldIndex = menu.currentIndex;
    const auto path = menu.pathAt (oldIndex);
    if (path.isEmpty())
        return;

    const juce::File file (path);
    const auto name = file.getFileNameWithoutExtension();

    // A linked folder or file can lead out of the presets folder; what lies
    // there is not the plug-in's to delete.
    if (const auto real = PresetPath::realLocation (file); ! PresetPath::isInside (real, presetsFolder()))
    {
        dialogs.showError (deleteTitle, "\"" + name + "\" is not deleted: through a link, it is the file " + real
                                            + ", outside the presets folder " + presetsFolder().getFullPathName() + ".");
        return;
    }

    const auto factory = FactoryPresetInstaller::isFactoryPreset (presetsFolder(), file);
    const auto sharesItsName = std::count (menu.presetNames.begin(), menu.presetNames.end(), name) > 1;
    const auto shownName = sharesItsName
                               ? name + " (in " + PresetPath::relative (presetsFolder(), file.getParentDirectory()) + ")"
                               : name;
    dialogs.confirm (factory ? deleteFactoryTitle : deleteTitle,
                     factory ? "\"" + shownName + "\" is a factory preset. Do you want to delete it?\n"
                                   "\"" + QX_PresetMenu::restoreFactoryText + "\" in the preset menu brings it back."
                             : "Do you want to permanently delete " + shownName + "?",
                     [this, flag = alive, file, oldIndex] (bool ok)
                     {
                         if (! *flag || ! ok)
                             return;

                         // The tree may have changed while the question was up.
                         if (! PresetPath::isInside (PresetPath::realLocation (file), presetsFolder()))
                             return;

                         if (! file.deleteFile()) // a file that is already gone counts as deleted
                             return;

                         rescanPresets();
                         if (const auto position = QX_PresetMenu::previousPosition (oldIndex, menu.presetPaths.size()); position >= 0)
                             menu.selectPosition (position);
                     });
}

void PresetLibrary::restoreFactoryPresets()
{
    const auto folder = presetsFolder();
    const auto restored = FactoryPresetInstaller::restoreMissing (folder.getFullPathName());
    rescanPresets();
    showLoadedPreset(); // the positions moved; the loaded preset stays the one shown

    if (! restored.complete)
        dialogs.showError (restoreTitle, "Some factory presets could not be written to "
                                             + folder.getChildFile (FactoryPresetInstaller::folderName).getFullPathName()
                                             + ". Please check that it is a folder and that you may write to it.");
    else if (restored.names.isEmpty())
        dialogs.showNote (restoreTitle, "Every factory preset is in place; nothing was restored. "
                                        "Factory presets you changed keep your changes.");
    else
        dialogs.showNote (restoreTitle, "Restored " + juce::String (restored.names.size())
                                            + (restored.names.size() == 1 ? " factory preset: " : " factory presets: ")
                                            + restored.names.joinIntoString (", ") + ".");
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

                         session().setPresetModified (false);
                         markPresetModified (false);
                     });
}

void PresetLibrary::randomizeParameters (juce::Random& random)
{
    for (int index = 0; index < ParameterTable::count; ++index)
    {
        // One draw for every parameter, so a lock never shifts the others' values.
        const auto drawn = random.nextFloat();
        if (session().isLocked (index) || ! ParameterTable::spec (index).randomizable)
            continue;

        // Each value as one gesture, so hosts that record touch or latch automation record it.
        auto& p = processor.parameter (index);
        p.beginChangeGesture();
        p.setValueNotifyingHost (drawn);
        p.endChangeGesture();
    }

    session().setPresetModified (true);
    markPresetModified (true);
}

void PresetLibrary::markPresetModified (bool modified)
{
    menu.markPresetModified (modified);
}

juce::String PresetLibrary::syncPresetMenu()
{
    const auto startUp = session().currentPresetIndex() == 0 && session().currentPresetName().isEmpty()
                         && session().currentPresetPath().isEmpty();
    const auto name = startUp ? juce::String (initPresetName) : session().currentPresetName();

    // By its file where the processor knows it; by name for states of older
    // versions, which knew only the name. A preset that is not listed (moved,
    // renamed, deleted) selects nothing: any other entry would be a preset
    // the sound does not come from, for delete and save to act on.
    auto position = menu.positionOf (loadedPresetFile());
    if (position < 0 && session().currentPresetPath().isEmpty())
        position = menu.presetNames.indexOf (name);

    session().setCurrentPresetIndex (position);
    if (position >= 0)
    {
        session().setPresetPath (PresetPath::relative (presetsFolder(), juce::File (menu.pathAt (position))));
        menu.showPosition (position); // shown, not loaded: the sound is the processor's already
    }
    else
    {
        // A first start without the start-up preset shows no name at all.
        menu.showUnlisted (startUp ? juce::String() : name);
    }

    if (! startUp)
        markPresetModified (session().presetModified());

    return name;
}

bool PresetLibrary::writePresetFile (const juce::File& file)
{
    return writePresetFile (processor, file);
}

bool PresetLibrary::writePresetFile (StompkinAudioProcessor& source, const juce::File& file)
{
    juce::XmlElement element (StompkinAudioProcessor::stateTag);
    source.writeStateDocument (element, StompkinAudioProcessor::Source::preset);
    return AtomicFileWriter::writeXml (file, element);
}

} // namespace velmora
