#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#if JUCE_LINUX
 #include <linux/capability.h>
 #include <sys/stat.h>
 #include <sys/syscall.h>
 #include <unistd.h>
#endif

namespace testing_support
{

/** Points XDG_DATA_HOME at a fresh, empty folder for the lifetime of the
    object, so every processor or settings store built meanwhile reads and
    writes its own tree; the previous value and the folder are put back after. */
class ScopedDataHome
{
public:
    /** Whether the presets folder starts with an empty "Factory" folder, as a
        user who emptied the factory bank has: processors built then neither
        write the bank nor find its start-up preset, so they start at the
        defaults with no preset name. */
    enum class Bank { writtenOnStart, keptOut };

    explicit ScopedDataHome (Bank bank = Bank::writtenOnStart)
    {
        // The test run's HOME is a private temporary folder (see TestMain.cpp).
        const juce::File home (juce::CharPointer_UTF8 (std::getenv ("HOME")));
        const auto temp = juce::String (std::filesystem::temp_directory_path().string());
        if (! home.getFullPathName().startsWith (temp))
            std::abort(); // never let a test write below a real home folder

        root = home.getChildFile ("data-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        root.createDirectory();

        if (const auto* old = std::getenv ("XDG_DATA_HOME"))
            previous = std::string (old);
        setenv ("XDG_DATA_HOME", root.getFullPathName().toRawUTF8(), 1);

        if (bank == Bank::keptOut)
            keepFactoryBankOut();
    }

    ~ScopedDataHome()
    {
        if (previous)
            setenv ("XDG_DATA_HOME", previous->c_str(), 1);
        else
            unsetenv ("XDG_DATA_HOME");
        root.deleteRecursively();
    }

    juce::File velmora() const { return root.getChildFile ("Velmora"); }
    juce::File settingsFolder() const { return velmora().getChildFile ("Settings"); }
    juce::File settingsFile() const { return settingsFolder().getChildFile ("Stompkin.vls"); }
    juce::File presetsFolder() const { return velmora().getChildFile ("Presets/Stompkin"); }
    juce::File factoryFolder() const { return presetsFolder().getChildFile ("Factory"); }

    void keepFactoryBankOut() const { factoryFolder().createDirectory(); }

    juce::File root;

private:
    std::optional<std::string> previous;
};

/** Makes a folder read-only for the calling thread. Tests usually run as
    root, which ignores permission bits, so the thread also drops the
    capabilities that override them until the object is destroyed.
    `active` is false when the folder still accepts new files. */
class ScopedReadOnlyFolder
{
public:
    explicit ScopedReadOnlyFolder (const juce::File& folderToProtect) : folder (folderToProtect)
    {
       #if JUCE_LINUX
        ::chmod (folder.getFullPathName().toRawUTF8(), 0555);
        header.version = _LINUX_CAPABILITY_VERSION_3;
        header.pid = 0;
        if (syscall (SYS_capget, &header, saved) == 0)
        {
            __user_cap_data_struct reduced[2];
            std::memcpy (reduced, saved, sizeof (saved));
            reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            capsDropped = syscall (SYS_capset, &header, reduced) == 0;
        }

        const auto probe = folder.getChildFile ("probe");
        active = ! probe.create().wasOk();
        probe.deleteFile();
       #endif
    }

    ~ScopedReadOnlyFolder()
    {
       #if JUCE_LINUX
        if (capsDropped)
            syscall (SYS_capset, &header, saved);
        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
       #endif
    }

    bool active = false;

private:
    juce::File folder;
   #if JUCE_LINUX
    __user_cap_header_struct header {};
    __user_cap_data_struct saved[2] {};
    bool capsDropped = false;
   #endif
};

/** Names of everything directly inside a folder, sorted. */
inline juce::StringArray listFolder (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    names.sort (false);
    return names;
}

} // namespace testing_support
