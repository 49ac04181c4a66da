#pragma once

#include "render/CheckedFileStream.h"

namespace velmora
{

/** A file that appears at its destination only once it is complete: it is
    written to a hidden temporary file in the destination's folder, synced,
    and renamed over the destination. Until then the destination stays as it
    was; a staged file that is never committed is removed.

    The plug-in's AtomicFileWriter does the same for content it holds whole
    in memory; a render streams its output, so it stages the file here, with
    the temporary names AtomicFileWriter uses, and keeps the reason of a
    failure (a full disk) that AtomicFileWriter does not report. */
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
