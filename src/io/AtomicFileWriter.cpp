#include "io/AtomicFileWriter.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace velmora
{

namespace
{
juce::File temporarySiblingOf (const juce::File& target)
{
    // Same folder, so the final rename never crosses a file system.
    const auto folder = target.getParentDirectory();
    for (;;)
    {
        const auto name = "." + target.getFileName() + ".tmp-"
                          + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
        const auto candidate = folder.getChildFile (name);
        if (! candidate.exists())
            return candidate;
    }
}

bool writeAll (const juce::File& file, const void* data, size_t numBytes)
{
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return false;

    if (numBytes > 0 && ! out.write (data, numBytes))
        return false;

    out.flush();
    return out.getStatus().wasOk();
}

/** Pushes the data to the disk so a power loss after the rename cannot leave
    an empty file where the old one was. */
bool syncToDisk (const juce::File& file)
{
   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto ok = ::fsync (fd) == 0;
    ::close (fd);
    return ok;
   #else
    juce::ignoreUnused (file);
    return true;
   #endif
}
} // namespace

bool AtomicFileWriter::write (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory() || ! target.getParentDirectory().isDirectory())
        return false;

    const auto temporary = temporarySiblingOf (target);

    if (writeAll (temporary, data, numBytes) && syncToDisk (temporary) && temporary.replaceFileIn (target))
        return true;

    temporary.deleteFile();
    return false;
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
