#include "io/AtomicFileWriter.h"

#include "io/FolderListing.h"
#include "io/StagedFile.h"

namespace velmora
{

bool AtomicFileWriter::write (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory() || ! target.getParentDirectory().isDirectory())
        return false;

    // The same staging a render streams its output through.
    StagedFile staged (target);
    juce::String error;
    auto stream = staged.open (error);
    if (stream == nullptr)
        return false;
    const auto wrote = numBytes == 0 || stream->write (data, numBytes);
    stream.reset(); // flushes, syncs and closes, each checked
    if (wrote && staged.commit (error))
        return true;
    staged.discard();
    return false;
}

bool AtomicFileWriter::isTemporaryName (const juce::String& fileName)
{
    const auto digits = fileName.fromLastOccurrenceOf (temporaryMarker, false, false);
    return fileName.startsWith (temporaryPrefix) && fileName.contains (temporaryMarker)
           && digits.isNotEmpty() && digits.containsOnly ("0123456789abcdef");
}

int AtomicFileWriter::removeStaleTemporaries (const juce::File& folder, juce::RelativeTime minimumAge)
{
    // A temporary file lives only while its write runs; one that stays
    // longer was left by a write that was killed. The age keeps this away
    // from a write another instance has under way right now.
    const auto cutOff = juce::Time::getCurrentTime() - minimumAge;
    int removed = 0;
    for (const auto& entry : FolderListing::list (folder))
    {
        const auto& file = entry.file;
        if (! entry.isFolder && ! entry.isLink && isTemporaryName (entry.name)
            && file.getLastModificationTime() < cutOff && file.deleteFile())
            ++removed;
    }
    return removed;
}

bool AtomicFileWriter::writeText (const juce::File& target, const juce::String& text)
{
    return write (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool AtomicFileWriter::writeXml (const juce::File& target, const juce::XmlElement& element)
{
    return writeText (target, element.toString (juce::XmlElement::TextFormat()));
}

} // namespace velmora
