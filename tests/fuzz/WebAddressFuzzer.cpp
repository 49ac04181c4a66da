// Any text as a news item's address, through the check and re-encoding
// every address passes before it reaches the browser opener. Besides the
// sanitizers, the fuzzer holds the check to its promise: what passes starts
// with http:// or https://, carries no character a shell or the opener's
// command line treats specially, and passes again unchanged.
#include "FuzzSandbox.h"

#include "io/WebAddress.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzSandbox::enter();

    const auto address = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    const auto checked = velmora::WebAddress::forBrowser (address);
    if (checked.isEmpty())
        return 0;

    fuzzing::require (checked.startsWith ("http://") || checked.startsWith ("https://"), "a passed address is http or https");
    fuzzing::require (! checked.containsAnyOf ("$`'\";|<>(){}[]\\^*!\t\r\n "), "no shell character passes");
    for (auto p = checked.getCharPointer(); ! p.isEmpty();)
        fuzzing::require (p.getAndAdvance() < 0x7f, "only ASCII passes");
    fuzzing::require (velmora::WebAddress::forBrowser (checked) == checked, "a passed address passes again unchanged");

    return 0;
}
