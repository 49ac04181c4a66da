/*
 * Turns outside text into an http or https address for the browser. forBrowser caps the byte
 * length, repairs the UTF-8 and refuses control and white-space characters. It then splits off
 * scheme, user info, host and port, checks each with the small validators, and rebuilds the
 * address with the host in lower case and the rest passed through reencode, which percent-encodes
 * every byte outside a short kept set. withQuery and shortenedForDisplay are separate helpers that
 * add a query and trim an address for a message.
 */
#include "io/WebAddress.h"

#include "io/Utf8Text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace velmora
{

namespace
{
bool isAsciiLetterOrDigit (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHexDigit (char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/** Characters kept as they are after the host: the unreserved ones and the
    delimiters a path and a query need. Everything else is percent-encoded. */
bool isKeptAsItIs (char c)
{
    // The byte is widened through unsigned char, so a UTF-8 byte of 0x80 or above never matches
    // and is always encoded.
    return isAsciiLetterOrDigit (c) || juce::String ("-._~/?=&+:@,").containsChar ((juce::juce_wchar) (unsigned char) c);
}

void appendEncoded (juce::String& out, unsigned char byte)
{
    // Example: byte 0x0A gives "a", padded to "0a", then upper-cased to "%0A".
    out << '%' << juce::String::toHexString ((int) byte).paddedLeft ('0', 2).toUpperCase();
}

/** The part after the host; a "%" that starts no escape is encoded itself,
    and so is any "#" after the first. */
juce::String reencode (const std::string& rest)
{
    juce::String out;
    bool inFragment = false;
    for (size_t i = 0; i < rest.size(); ++i)
    {
        const auto c = rest[i];
        // A percent followed by two hex digits is an existing escape and is kept; the next two
        // steps then copy its digits as letters or digits. A lone "%" becomes "%25".
        if (c == '%' && i + 2 < rest.size() && isHexDigit (rest[i + 1]) && isHexDigit (rest[i + 2]))
            out << '%';
        else if (c == '#' && ! inFragment)
        {
            inFragment = true;
            out << '#';
        }
        else if (isKeptAsItIs (c))
            out << c;
        else
            appendEncoded (out, (unsigned char) c);
    }
    return out;
}

bool isValidHost (const std::string& host)
{
    // Refuses an empty host, a leading dot or hyphen, a trailing hyphen and the empty label that
    // ".." makes; a trailing dot passes.
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '-'
        || host.find ("..") != std::string::npos)
        return false;

    for (const auto c : host)
        if (! isAsciiLetterOrDigit (c) && c != '-' && c != '.')
            return false;
    return true;
}

bool isValidPort (const std::string& port)
{
    // At most five digits keeps stoi within int range; the comparison still refuses 65536 to
    // 99999.
    if (port.empty() || port.size() > 5)
        return false;
    for (const auto c : port)
        if (c < '0' || c > '9')
            return false;
    return std::stoi (port) <= 65535;
}

bool isValidUserInfo (const std::string& userInfo)
{
    for (const auto c : userInfo)
        if (! isAsciiLetterOrDigit (c) && ! juce::String ("-._~%:").containsChar ((juce::juce_wchar) (unsigned char) c))
            return false;
    return true;
}

bool hasControlOrWhiteSpace (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        // Anything at or below space, DEL, the C1 controls, Unicode white space and the line and
        // paragraph separators all refuse the address.
        if (c <= 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || juce::CharacterFunctions::isWhitespace (c)
            || c == 0x2028 || c == 0x2029)
            return true;
    }
    return false;
}
} // namespace

juce::String WebAddress::forBrowser (const juce::String& given)
{
    // Measured in bytes before anything walks its characters; the bytes may
    // not be valid UTF-8 when a caller copied them in unchecked.
    if (std::strlen (given.toRawUTF8()) > maximumLength)
        return {};

    const auto address = Utf8Text::repaired (given);
    if (hasControlOrWhiteSpace (address))
        return {};

    juce::String scheme;
    if (address.startsWithIgnoreCase ("https://"))
        scheme = "https://";
    else if (address.startsWithIgnoreCase ("http://"))
        scheme = "http://";
    else
        return {};

    const auto rest = address.substring (scheme.length()).toStdString();
    // The authority ends at the first /, ? or #; npos is clamped to the size when none is present.
    const auto authorityEnd = std::min (rest.find_first_of ("/?#"), rest.size());
    auto authority = rest.substr (0, authorityEnd);

    std::string userInfo;
    // The last @ ends the user info, so an earlier @ stays inside userInfo, where isValidUserInfo
    // refuses it.
    if (const auto at = authority.rfind ('@'); at != std::string::npos)
    {
        userInfo = authority.substr (0, at);
        authority = authority.substr (at + 1);
        if (! isValidUserInfo (userInfo))
            return {};
    }

    std::string host = authority, port;
    // The first colon splits off the port. A bracketed IPv6 host is refused here or by
    // isValidHost.
    if (const auto colon = authority.find (':'); colon != std::string::npos)
    {
        host = authority.substr (0, colon);
        port = authority.substr (colon + 1);
        if (! isValidPort (port))
            return {};
    }
    if (! isValidHost (host))
        return {};

    juce::String out (scheme);
    if (! userInfo.empty())
        out << reencode (userInfo) << '@';
    out << juce::String (host).toLowerCase();
    if (! port.empty())
        out << ':' << juce::String (port);
    // Everything from the first /, ? or # onward, re-encoded; it is empty when the address ends at
    // the host.
    out << reencode (rest.substr (authorityEnd));

    // The encoded form is held to the same limit, so what passes once passes again.
    return out.getNumBytesAsUTF8() > maximumLength ? juce::String() : out;
}

juce::String WebAddress::withQuery (const juce::String& address, const juce::String& query)
{
    const auto hash = address.indexOfChar ('#');
    const auto beforeFragment = hash < 0 ? address : address.substring (0, hash);
    const auto fragment = hash < 0 ? juce::String() : address.substring (hash);
    const auto joiner = beforeFragment.containsChar ('?') ? "&" : "?";
    return beforeFragment + joiner + query + fragment;
}

juce::String WebAddress::shortenedForDisplay (const juce::String& address, int maximumCharacters)
{
    const auto text = Utf8Text::repaired (address);
    if (text.length() <= maximumCharacters)
        return text;
    // At least two characters are kept; a third of them form the tail and the rest the head.
    // Example: with 120, kept is 119, the tail 39 and the head 80, and the ellipsis makes 120.
    // Below 3 the result still has three characters.
    const auto kept = juce::jmax (2, maximumCharacters - 1);
    return text.substring (0, kept - kept / 3) + juce::String::fromUTF8 ("\xe2\x80\xa6") + text.substring (text.length() - kept / 3);
}

} // namespace velmora
