#include "io/AtomicFileWriter.h"

#include "io/FolderListing.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include "io/StagedFile.h"
 #define STOMPKIN_POSIX_FILES 1
#else
 #define STOMPKIN_POSIX_FILES 0
#endif

namespace velmora
{

namespace
{
#if ! STOMPKIN_POSIX_FILES
/** The target's name, shortened where the temporary name built around it
    would pass the most a file name may hold. */
juce::String nameInsideTemporary (const juce::String& targetName, size_t bytesAround)
{
    auto name = targetName;
    while (name.isNotEmpty() && name.getNumBytesAsUTF8() + bytesAround > AtomicFileWriter::maximumNameBytes)
        name = name.dropLastCharacters (1);
    return name;
}

juce::File temporarySiblingOf (const juce::File& target)
{
    // Same folder, so the final rename never crosses a file system.
    const auto folder = target.getParentDirectory();
    for (;;)
    {
        const auto suffix = juce::String (AtomicFileWriter::temporaryMarker)
                            + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
        const auto prefix = juce::String (AtomicFileWriter::temporaryPrefix);
        const auto name = prefix + nameInsideTemporary (target.getFileName(), prefix.getNumBytesAsUTF8() + suffix.getNumBytesAsUTF8())
                          + suffix;
        const auto candidate = folder.getChildFile (name);
        if (! candidate.exists())
            return candidate;
    }
}

bool writeAndSync (const juce::File& file, const void* data, size_t numBytes)
{
    {
        juce::FileOutputStream out (file);
        if (! out.openedOk() || (numBytes > 0 && ! out.write (data, numBytes)))
            return false;
        out.flush();
        if (! out.getStatus().wasOk())
            return false;
    }
    // The stream reports a short write only for large blocks; the size tells for all.
    return file.getSize() == (juce::int64) numBytes;
}

bool renameOver (const juce::File& from, const juce::File& to)
{
    return from.replaceFileIn (to);
}

void syncFolder (const juce::File&) {}
#endif
} // namespace

bool AtomicFileWriter::write (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory() || ! target.getParentDirectory().isDirectory())
        return false;

   #if STOMPKIN_POSIX_FILES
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
   #else
    const auto temporary = temporarySiblingOf (target);

    if (writeAndSync (temporary, data, numBytes) && renameOver (temporary, target))
    {
        syncFolder (target.getParentDirectory());
        return true;
    }

    temporary.deleteFile();
    return false;
   #endif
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
