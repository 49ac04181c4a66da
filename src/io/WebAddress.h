#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** The form of a web address the plug-in hands to the system's browser
    opener. Addresses come from the news service, so they are outside input:
    only absolute http and https addresses with a host pass, and everything
    after the host is re-encoded so that no character a shell, a desktop file
    or a browser's command line treats specially ($, `, quotes, ;, |, (, ),
    <, >, white space, non-ASCII) reaches the opener as itself. */
class WebAddress
{
public:
    /** The address in its re-encoded form, or empty text when it is no
        absolute http or https address with a host (javascript:, file:,
        custom schemes, relative or empty addresses, control characters or
        white space anywhere, a malformed host or port). */
    static juce::String forBrowser (const juce::String& address);

    /** Longer addresses are refused: no page of ours needs more, and the
        system refuses an argument of some hundred kilobytes anyway. */
    static constexpr std::size_t maximumLength = 4096;

    /** The address with the query added before its fragment, joined with
        "&" when it has a query already. */
    static juce::String withQuery (const juce::String& address, const juce::String& query);

    /** The address shortened for a message: its start and its end around an
        ellipsis, at most `maximumCharacters` characters. */
    static juce::String shortenedForDisplay (const juce::String& address, int maximumCharacters = 120);

    static bool isOpenable (const juce::String& address) { return forBrowser (address).isNotEmpty(); }
};

} // namespace velmora
