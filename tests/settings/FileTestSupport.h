#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include "TestPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#if JUCE_LINUX
 #include <linux/capability.h>
 #include <sys/stat.h>
 #include <sys/syscall.h>
 #include <unistd.h>
#endif

/** Makes a symbolic link a test needs. Every Linux and macOS user may make
    them; on Windows only a user with a privilege most lack, so there such a
    test is skipped rather than failed. */
#if JUCE_WINDOWS
 #define STOMPKIN_REQUIRE_LINK(made) \
     if (! (made)) GTEST_SKIP() << "this Windows user may not make symbolic links"
#else
 #define STOMPKIN_REQUIRE_LINK(made) ASSERT_TRUE (made)
#endif

namespace testing_support
{

/** Gives the plug-in a fresh, empty data folder for the lifetime of the
    object (TestPlatform), so every processor or settings store built
    meanwhile reads and writes its own tree; the previous one is put back after. */
class ScopedDataHome
{
public:
    /** Whether the presets folder starts with an empty "Factory" folder, as a
        user who emptied the factory bank has: processors built then neither
        write the bank nor find its start-up preset, so they start at the
        defaults with no preset name. */
    enum class Bank { writtenOnStart, keptOut };

    explicit ScopedDataHome (Bank bank = Bank::writtenOnStart) : root (TestPlatform::beginFreshDataRoot())
    {
        if (bank == Bank::keptOut)
            keepFactoryBankOut();
    }

    ~ScopedDataHome() { TestPlatform::endFreshDataRoot (root); }

    ScopedDataHome (const ScopedDataHome&) = delete;
    ScopedDataHome& operator= (const ScopedDataHome&) = delete;

    juce::File velmora() const { return root.getChildFile ("Velmora"); }
    juce::File settingsFolder() const { return velmora().getChildFile ("Settings"); }
    juce::File settingsFile() const { return settingsFolder().getChildFile ("Stompkin.vls"); }
    juce::File presetsFolder() const { return velmora().getChildFile ("Presets/Stompkin"); }
    juce::File factoryFolder() const { return presetsFolder().getChildFile ("Factory"); }

    void keepFactoryBankOut() const { factoryFolder().createDirectory(); }

    juce::File root;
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
