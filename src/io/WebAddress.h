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

    static bool isOpenable (const juce::String& address) { return forBrowser (address).isNotEmpty(); }
};

} // namespace velmora
