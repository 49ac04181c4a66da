#include "render/RenderPathCheck.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora
{

namespace
{
std::filesystem::path canonical (const juce::File& file)
{
    std::error_code ignored;
    return std::filesystem::weakly_canonical (file.getFullPathName().toStdString(), ignored);
}

struct Named
{
    juce::File file;
    juce::String what;
};
} // namespace

bool RenderPathCheck::sameFile (const juce::File& a, const juce::File& b)
{
    struct stat first {}, second {};
    if (::stat (a.getFullPathName().toRawUTF8(), &first) == 0 && ::stat (b.getFullPathName().toRawUTF8(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return canonical (a) == canonical (b);
}

bool RenderPathCheck::checkInput (const juce::File& file, const juce::String& what, juce::String& error)
{
    if (file.existsAsFile())
        return true;
    error = what + (file.isDirectory() ? " is a folder: " : " not found: ") + file.getFullPathName();
    return false;
}

bool RenderPathCheck::checkOutput (const juce::File& file, const juce::String& what, juce::String& error)
{
    struct stat info {};
    if (::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && ! S_ISREG (info.st_mode))
    {
        error = what + " " + file.getFullPathName() + (S_ISDIR (info.st_mode) ? " is a folder" : " is not a regular file");
        return false;
    }

    const auto folder = file.getParentDirectory();
    if (! folder.isDirectory())
    {
        error = "the folder of the " + what + " does not exist: " + folder.getFullPathName();
        return false;
    }
    if (::access (folder.getFullPathName().toRawUTF8(), W_OK | X_OK) != 0)
    {
        error = "cannot write into the folder of the " + what + ": " + folder.getFullPathName();
        return false;
    }
    return true;
}

bool RenderPathCheck::check (const RenderOptions& options, juce::String& error)
{
    std::vector<Named> inputs { { options.input, "input file" } };
    if (options.preset)
        inputs.push_back ({ *options.preset, "preset file" });

    std::vector<Named> outputs { { options.output, "output" } };
    if (options.plot)
        outputs.push_back ({ *options.plot, "plot" });

    for (const auto& input : inputs)
        if (! checkInput (input.file, input.what, error))
            return false;

    for (size_t i = 0; i < outputs.size(); ++i)
    {
        if (! checkOutput (outputs[i].file, outputs[i].what, error))
            return false;

        // A render replaces its outputs: never a file it reads, nor the other output.
        std::vector<Named> others (inputs);
        others.insert (others.end(), outputs.begin(), outputs.begin() + (std::ptrdiff_t) i);
        for (const auto& other : others)
            if (sameFile (outputs[i].file, other.file))
            {
                error = "the " + outputs[i].what + " " + outputs[i].file.getFullPathName() + " is the " + other.what
                      + (other.file == outputs[i].file ? juce::String() : " " + other.file.getFullPathName())
                      + "; choose another file";
                return false;
            }
    }
    return true;
}

} // namespace velmora
