#pragma once

#include "io/CheckedFileStream.h"

namespace velmora
{

/** A file that appears at its destination only once it is complete: it is
    written to a hidden temporary file in the destination's folder, synced,
    and renamed over the destination. Until then the destination stays as it
    was; a staged file that is never committed is removed.

    The one way a file is replaced: AtomicFileWriter stages
    every file the plug-in writes here, and a render streams its output and
    plot through it, keeping the reason of a failure (a full disk). Its
    temporary names are the ones AtomicFileWriter::isTemporaryName knows. */
class StagedFile
{
public:
    explicit StagedFile (const juce::File& destination);
    ~StagedFile();

    /** Creates the temporary file and returns the stream that writes it
        (null on failure, with error set). */
    std::unique_ptr<CheckedFileStream> open (juce::String& error);

    /** False, with the reason, once any write has failed. */
    bool isHealthy (juce::String& error) const;

    /** Once the stream is gone: checks that every byte reached the file,
        renames it over the destination and syncs the folder. */
    bool commit (juce::String& error);

    void discard();

private:
    juce::File destination;
    juce::File temporary;
    std::shared_ptr<CheckedFileStream::Status> status;
    bool committed = false;
};

} // namespace velmora
