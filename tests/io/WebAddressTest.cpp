/*
 * Specifies WebAddress. forBrowser returns an empty string for any address it refuses and a
 * re-encoded form for the rest. withQuery inserts a query. shortenedForDisplay trims long
 * addresses for showing. Only http and https with a real host pass. Accepted addresses must come
 * out free of shell and whitespace characters, and re-encoding must not change them again.
 */
#include "io/WebAddress.h"

#include <gtest/gtest.h>

using velmora::WebAddress;

TEST (WebAddress, HostileAndMalformedAddressesAreRefused)
{
    // Refused: schemes other than http(s), relative forms, an empty host or port, ports that are
    // non-numeric or above 65535, hosts with shell characters, empty labels or a leading hyphen,
    // user info with a space or semicolon, and any raw space, tab, newline or leading blank.
    for (const char* address : { "javascript:alert(1)",
                                 "file:///etc/passwd",
                                 "FILE:///etc/passwd",
                                 "ftp://velmora.example/",
                                 "data:text/html,<script>",
                                 "velmora.example/a",
                                 "//velmora.example/a",
                                 "",
                                 "https://",
                                 "https:///path",
                                 "https://:443/",
                                 "https://velmora.example/a b",
                                 "https://velmora.example/a\nid",
                                 "https://velmora.example/a\r\n",
                                 "https://velmora.example/\t",
                                 " https://velmora.example/",
                                 "https://velmora.example:99999/",
                                 "https://velmora.example:8x/",
                                 "https://velmora.exa$(id)mple/",
                                 "https://velmora.example`id`/",
                                 "https://velmora..example/",
                                 "https://-velmora.example/",
                                 "https://us er@velmora.example/",
                                 "https://a;b@velmora.example/" })
        EXPECT_EQ (WebAddress::forBrowser (juce::String::fromUTF8 (address)), "") << address;
}

TEST (WebAddress, WellFormedAddressesAreReencodedSoNoShellCharacterRemains)
{
    struct Case { const char* address; const char* expected; };
    for (const auto& c : {
             // Scheme and host are lowercased, existing percent escapes are kept, a lone % becomes
             // %25, and only the first # starts the fragment, so later ones become %23.
             Case { "https://velmora.example/a?utm_source=x&utm_medium=newsfeed",
                    "https://velmora.example/a?utm_source=x&utm_medium=newsfeed" },
             Case { "HTTP://Velmora.Example:8080", "http://velmora.example:8080" },
             Case { "https://user:pw@velmora.example/p", "https://user:pw@velmora.example/p" },
             Case { "https://x.invalid/$(touch${IFS}/tmp/PWNED)", "https://x.invalid/%24%28touch%24%7BIFS%7D/tmp/PWNED%29" },
             Case { "https://x.invalid/`id`", "https://x.invalid/%60id%60" },
             Case { "https://x.invalid/a\";id;\"", "https://x.invalid/a%22%3Bid%3B%22" },
             Case { "https://x.invalid/a';id;'", "https://x.invalid/a%27%3Bid%3B%27" },
             Case { "https://x.invalid/a|id>/tmp/x<y", "https://x.invalid/a%7Cid%3E/tmp/x%3Cy" },
             Case { "https://x.invalid/%0aid%20x", "https://x.invalid/%0aid%20x" },    // escapes stay escapes
             Case { "https://x.invalid/100%", "https://x.invalid/100%25" },            // a lone % is encoded
             Case { "https://x.invalid/a#b#c", "https://x.invalid/a#b%23c" },
             Case { "https://x.invalid/\\\\server", "https://x.invalid/%5C%5Cserver" },
             Case { "https://x.invalid/caf\xc3\xa9", "https://x.invalid/caf%C3%A9" } })
    {
        const auto encoded = WebAddress::forBrowser (juce::String::fromUTF8 (c.address));
        EXPECT_EQ (encoded, c.expected) << c.address;
        // A check independent of the expected strings: none of these shell-special or whitespace
        // characters may remain in any accepted output.
        EXPECT_FALSE (encoded.containsAnyOf ("$`'\";|<>(){}\\ \n")) << encoded;
        // Encoding the output again must return it unchanged, so a stored address is never escaped
        // twice.
        EXPECT_EQ (WebAddress::forBrowser (encoded), encoded) << "the form is stable";
    }
}

TEST (WebAddress, TheCampaignQueryGoesBeforeTheFragmentAndJoinsAQuery)
{
    struct Case { const char* address; const char* expected; };
    // The query goes before any fragment and is joined with & when a query is already present.
    for (const auto& c : { Case { "https://v.example/a", "https://v.example/a?q=1" },
                           Case { "https://v.example/a#frag", "https://v.example/a?q=1#frag" },
                           Case { "https://v.example/a?x=2#frag", "https://v.example/a?x=2&q=1#frag" },
                           Case { "https://v.example/a?x=2", "https://v.example/a?x=2&q=1" } })
        EXPECT_EQ (WebAddress::withQuery (c.address, "q=1"), c.expected);
}

TEST (WebAddress, ALongAddressIsRefusedAndShownByItsStartAndEnd)
{
    const auto atLimit = "https://v.example/" + juce::String::repeatedString ("a", (int) WebAddress::maximumLength - 18);
    EXPECT_EQ (WebAddress::forBrowser (atLimit), atLimit);
    EXPECT_EQ (WebAddress::forBrowser (atLimit + "a"), "");
    // The limit applies to the encoded form, where each $ becomes the three characters %24.
    const auto growsWhenEncoded = "https://v.example/" + juce::String::repeatedString ("$", 2000);
    EXPECT_EQ (WebAddress::forBrowser (growsWhenEncoded), "") << "its encoded form would be over the limit";

    const auto longAddress = "https://v.example/" + juce::String::repeatedString ("b", 200000) + "/end";
    const auto shown = WebAddress::shortenedForDisplay (longAddress);
    // The shortened form is exactly 120 characters: the start and the end joined by the inserted
    // character checked below. A short address comes back unchanged.
    EXPECT_EQ (shown.length(), 120);
    EXPECT_TRUE (shown.startsWith ("https://v.example/bbb"));
    EXPECT_TRUE (shown.endsWith ("bbb/end"));
    EXPECT_TRUE (shown.contains (juce::String::fromUTF8 ("\xe2\x80\xa6")));
    EXPECT_EQ (WebAddress::shortenedForDisplay ("https://v.example/"), "https://v.example/");
}
