/*
 * Stages a file beside its destination. open creates a uniquely named temporary file next to the
 * destination and hands out a stream that shares a Status with this object. Once that stream has
 * closed the file without error, commit renames it over the destination and syncs the folder.
 * Every failing path, and the destructor, removes the temporary file unless the rename has
 * happened, so the destination is either untouched or wholly replaced.
 */
#include "io/StagedFile.h"

#include "io/AtomicFileWriter.h"

#include "io/NativeFile.h"

namespace velmora
{

namespace
{
/** A temporary name as the plug-in's AtomicFileWriter gives its own (so
    AtomicFileWriter::isTemporaryName knows a killed render's leftover), the
    destination's name cut short where the whole would not fit a file name. */
juce::String temporaryNameFor (const juce::String& destinationName, juce::Random& random)
{
    const auto prefix = juce::String (AtomicFileWriter::temporaryPrefix);
    const auto suffix = juce::String (AtomicFileWriter::temporaryMarker) + juce::String::toHexString (random.nextInt64());
    auto name = destinationName;
    // Trims one character at a time, so a multi-byte UTF-8 character is never split, until prefix,
    // name and random suffix together fit the name limit; an empty name still gets prefix and
    // suffix.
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
    // Once committed, the file lives under the destination's name, so nothing is removed.
    if (! committed && temporary != juce::File())
        NativeFile::remove (temporary);
    temporary = juce::File();
}

std::unique_ptr<CheckedFileStream> StagedFile::open (juce::String& error)
{
    discard();
    juce::Random random;
    // A name already taken only moves on to a new random name. Any other failure to create the
    // file ends at once, and sixteen taken names in a row give up.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const auto candidate = destination.getSiblingFile (temporaryNameFor (destination.getFileName(), random));
        bool exists = false;
        juce::String reason;
        const auto file = NativeFile::createNew (candidate, exists, reason);
        if (file != NativeFile::invalid)
        {
            temporary = candidate;
            // A fresh Status for each open, so an error recorded by an earlier stream cannot mark
            // this one as failed.
            status = std::make_shared<CheckedFileStream::Status>();
            return std::make_unique<CheckedFileStream> (file, status);
        }
        if (! exists)
        {
            error = "cannot write " + destination.getFullPathName() + ": " + reason;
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
    // The stream must already be destroyed (closed set), or buffered bytes could still be missing.
    // When a write failed, isHealthy fills error; otherwise the generic reason below is used.
    jassert (status != nullptr && status->closed);
    if (status == nullptr || ! status->closed || ! isHealthy (error))
    {
        if (error.isEmpty())
            error = "cannot write " + destination.getFullPathName() + ": the file was not finished";
        discard();
        return false;
    }

    juce::String reason;
    if (! NativeFile::replace (temporary, destination, reason))
    {
        error = "cannot replace " + destination.getFullPathName() + ": " + reason;
        discard();
        return false;
    }

    // Set before syncing, so the destructor's discard leaves the renamed file alone; the outcome
    // of the folder sync is not checked.
    committed = true;
    NativeFile::syncFolder (destination.getParentDirectory());
    return true;
}

} // namespace velmora
