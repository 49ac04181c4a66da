#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace velmora
{

/** Parses the XML the plug-in reads from outside (host state, preset files,
    the settings file) without trusting it: only the given bytes are looked
    at; text that is not valid UTF-8, text that does not parse completely (a
    file cut short), and documents carrying a document type declaration are
    refused, the last since the plug-in never writes one and the parser would
    follow its entity definitions without limit. So are the shapes the parser
    cannot survive (see XmlShapeCheck). A null result means "not a document";
    callers then keep their current state. */
class XmlTextReader
{
public:
    /** Files larger than this are not the plug-in's and are not read. */
    static constexpr juce::int64 maxFileSize = 16 * 1024 * 1024;

    static std::unique_ptr<juce::XmlElement> parse (const void* data, size_t numBytes);
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
};

} // namespace velmora
