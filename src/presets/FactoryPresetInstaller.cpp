#include "presets/FactoryPresetInstaller.h"

#include "io/FolderListing.h"

#include "io/AtomicFileWriter.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace velmora
{

bool FactoryPresetInstaller::installIfMissing (const juce::String& presetsFolder, const std::vector<FactoryPresetFile>& bank)
{
    if (! juce::File::isAbsolutePath (presetsFolder))
        return false;

    const juce::File root (presetsFolder);
    const auto target = root.getChildFile (folderName);
    if (target.exists() || ! root.createDirectory().wasOk())
        return false;

    // Hidden, and unique per attempt, so two hosts starting at once never share one.
    const auto staging = root.getChildFile (stagingPrefix + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    if (! staging.createDirectory().wasOk())
        return false;

    const auto installed = writeBank (staging, bank) && renameFolder (staging, target);
    if (! installed)
        staging.deleteRecursively();

    return installed;
}

FactoryPresetInstaller::Restored FactoryPresetInstaller::restoreMissing (const juce::String& presetsFolder,
                                                                        const std::vector<FactoryPresetFile>& bank)
{
    if (! juce::File::isAbsolutePath (presetsFolder))
        return { {}, false };

    const auto target = juce::File (presetsFolder).getChildFile (folderName);
    if (! target.exists())
    {
        if (! installIfMissing (presetsFolder, bank))
            return { {}, false };

        Restored all;
        for (const auto& file : bank)
            all.names.add (target.getChildFile (file.fileName).getFileNameWithoutExtension());
        return all;
    }

    if (! target.isDirectory())
        return { {}, false };

    Restored restored;
    for (const auto& file : bank)
    {
        const auto onDisk = target.getChildFile (file.fileName);
        if (onDisk.exists())
            continue;

        if (AtomicFileWriter::write (onDisk, file.data, file.size))
            restored.names.add (onDisk.getFileNameWithoutExtension());
        else
            restored.complete = false;
    }
    return restored;
}

bool FactoryPresetInstaller::isFactoryPreset (const juce::File& presetsFolder, const juce::File& file,
                                              const std::vector<FactoryPresetFile>& bank)
{
    if (presetsFolder == juce::File() || file.getParentDirectory() != presetsFolder.getChildFile (folderName))
        return false;

    return std::any_of (bank.begin(), bank.end(), [&] (const FactoryPresetFile& f) { return f.fileName == file.getFileName(); });
}

int FactoryPresetInstaller::removeStaleStaging (const juce::String& presetsFolder, juce::RelativeTime minimumAge)
{
    if (! juce::File::isAbsolutePath (presetsFolder))
        return 0;

    // A staging folder lives only while a start writes the bank; one that
    // stays longer was left by a start that was killed. The age keeps this
    // away from a bank another instance is writing right now.
    const auto cutOff = juce::Time::getCurrentTime() - minimumAge;
    int removed = 0;
    for (const auto& entry : FolderListing::list (juce::File (presetsFolder)))
    {
        if (! entry.isFolder || entry.isLink || ! entry.name.startsWith (stagingPrefix))
            continue;
        const auto& folder = entry.file;
        const auto digits = entry.name.substring (juce::String (stagingPrefix).length());
        if (digits.isNotEmpty() && digits.containsOnly ("0123456789abcdef")
            && folder.getLastModificationTime() < cutOff && folder.deleteRecursively (false))
            ++removed;
    }
    return removed;
}

bool FactoryPresetInstaller::renameFolder (const juce::File& from, const juce::File& to)
{
    // A plain rename, never a copy: it fails when another start has meanwhile
    // put a "Factory" folder with files there, and that folder stays as it is.
    std::error_code error;
    std::filesystem::rename (from.getFullPathName().toStdString(), to.getFullPathName().toStdString(), error);
    return ! error;
}

bool FactoryPresetInstaller::writeBank (const juce::File& folder, const std::vector<FactoryPresetFile>& bank)
{
    for (const auto& file : bank)
        if (! AtomicFileWriter::write (folder.getChildFile (file.fileName), file.data, file.size))
            return false;

    return true;
}

} // namespace velmora
