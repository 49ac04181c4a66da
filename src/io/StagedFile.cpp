#include "io/StagedFile.h"

#include "io/AtomicFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velmora
{

namespace
{
/** Makes a rename survive a power cut; a file system that cannot sync a
    folder has nothing more to offer, so that is not a failure. */
void syncFolder (const juce::File& folder)
{
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync (fd);
    ::close (fd);
}

/** A temporary name as the plug-in's AtomicFileWriter gives its own (so
    AtomicFileWriter::isTemporaryName knows a killed render's leftover), the
    destination's name cut short where the whole would not fit a file name. */
juce::String temporaryNameFor (const juce::String& destinationName, juce::Random& random)
{
    const auto prefix = juce::String (AtomicFileWriter::temporaryPrefix);
    const auto suffix = juce::String (AtomicFileWriter::temporaryMarker) + juce::String::toHexString (random.nextInt64());
    auto name = destinationName;
    while (name.isNotEmpty() && prefix.getNumBytesAsUTF8() + name.getNumBytesAsUTF8() + suffix.getNumBytesAsUTF8()
                                    > AtomicFileWriter::maximumNameBytes)
        name = name.dropLastCharacters (1);
    return prefix + name + suffix;
}
} // namespace

StagedFile::StagedFile (const juce::File& destinationFile) : destination (destinationFile) {}

StagedFile::~StagedFile()
{
    discard();
}

void StagedFile::discard()
{
    if (! committed && temporary != juce::File())
        ::unlink (temporary.getFullPathName().toRawUTF8());
    temporary = juce::File();
}

std::unique_ptr<CheckedFileStream> StagedFile::open (juce::String& error)
{
    discard();
    juce::Random random;
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const auto candidate = destination.getSiblingFile (temporaryNameFor (destination.getFileName(), random));
        const int fd = ::open (candidate.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
        {
            temporary = candidate;
            status = std::make_shared<CheckedFileStream::Status>();
            return std::make_unique<CheckedFileStream> (fd, status);
        }
        if (errno != EEXIST)
        {
            error = "cannot write " + destination.getFullPathName() + ": " + CheckedFileStream::reasonFor (errno);
            return nullptr;
        }
    }
    error = "cannot write " + destination.getFullPathName() + ": no free temporary name";
    return nullptr;
}

bool StagedFile::isHealthy (juce::String& error) const
{
    if (status == nullptr || status->error.isEmpty())
        return true;
    error = "cannot write " + destination.getFullPathName() + ": " + status->error;
    return false;
}

bool StagedFile::commit (juce::String& error)
{
    jassert (status != nullptr && status->closed);
    if (status == nullptr || ! status->closed || ! isHealthy (error))
    {
        if (error.isEmpty())
            error = "cannot write " + destination.getFullPathName() + ": the file was not finished";
        discard();
        return false;
    }

    if (std::rename (temporary.getFullPathName().toRawUTF8(), destination.getFullPathName().toRawUTF8()) != 0)
    {
        error = "cannot replace " + destination.getFullPathName() + ": " + CheckedFileStream::reasonFor (errno);
        discard();
        return false;
    }

    committed = true;
    syncFolder (destination.getParentDirectory());
    return true;
}

} // namespace velmora
