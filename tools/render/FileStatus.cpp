/*
 * Answers questions about files through std::filesystem rather than JUCE. Each juce::File first
 * becomes a path built from the UTF-8 bytes of its full name. Every query passes an error_code, so
 * a failing call yields false instead of throwing.
 */
#include "render/FileStatus.h"

#include <string_view>

namespace velmora
{

std::filesystem::path FileStatus::pathOf (const juce::File& file)
{
    const auto* utf8 = file.getFullPathName().toRawUTF8();
    // Building the path from char8_t makes the standard library read the bytes as UTF-8, whatever
    // the platform's narrow encoding is.
    return std::filesystem::path (std::u8string_view (reinterpret_cast<const char8_t*> (utf8)));
}

bool FileStatus::exists (const juce::File& file)
{
    std::error_code error;
    return std::filesystem::exists (pathOf (file), error);
}

bool FileStatus::isRegular (const juce::File& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file (pathOf (file), error);
}

bool FileStatus::isSymbolicLink (const juce::File& file)
{
    std::error_code error;
    // symlink_status looks at the link itself rather than its target.
    return std::filesystem::is_symlink (std::filesystem::symlink_status (pathOf (file), error));
}

bool FileStatus::sameFile (const juce::File& a, const juce::File& b)
{
    std::error_code error;
    if (exists (a) && exists (b))
    {
        const auto same = std::filesystem::equivalent (pathOf (a), pathOf (b), error);
        if (! error)
            return same;
    }
    // When either file is missing or equivalent fails, the names are compared as weakly canonical
    // paths: the existing prefix is resolved and the rest is normalised lexically.
    return std::filesystem::weakly_canonical (pathOf (a), error) == std::filesystem::weakly_canonical (pathOf (b), error);
}

} // namespace velmora
