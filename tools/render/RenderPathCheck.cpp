#include "render/RenderPathCheck.h"

#include "render/FileStatus.h"

#include <vector>

namespace velmora
{

namespace
{
struct Named
{
    juce::File file;
    juce::String what;
};
} // namespace

bool RenderPathCheck::sameFile (const juce::File& a, const juce::File& b)
{
    return FileStatus::sameFile (a, b);
}

bool RenderPathCheck::checkInput (const juce::File& file, const juce::String& what, juce::String& error)
{
    // Through links, to what is read. Opening a FIFO waits for a writer that may never come,
    // and a device may never end: only a regular file is opened.
    if (FileStatus::isRegular (file))
        return true;
    error = what + (! file.exists()   ? " not found: "
                  : file.isDirectory() ? " is a folder: "
                                       : " is not a regular file (a FIFO, a device or a socket): ")
          + file.getFullPathName();
    return false;
}

bool RenderPathCheck::checkOutput (const juce::File& file, const juce::String& what, juce::String& error)
{
    // The finished file is renamed over the path, which would put a regular
    // file where the link was and leave the file it points to as it was.
    if (FileStatus::isSymbolicLink (file))
    {
        error = "the " + what + " " + file.getFullPathName() + " is a symbolic link; give the real file";
        return false;
    }
    if (FileStatus::exists (file) && ! FileStatus::isRegular (file))
    {
        error = what + " " + file.getFullPathName() + (file.isDirectory() ? " is a folder" : " is not a regular file");
        return false;
    }

    const auto folder = file.getParentDirectory();
    if (! folder.isDirectory())
    {
        error = "the folder of the " + what + " does not exist: " + folder.getFullPathName();
        return false;
    }
    if (! folder.hasWriteAccess())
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
        // A render replaces its outputs: never a file it reads, nor the other output.
        // Checked first, so a link to the input is named as the input.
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

        if (! checkOutput (outputs[i].file, outputs[i].what, error))
            return false;
    }
    return true;
}

} // namespace velmora
