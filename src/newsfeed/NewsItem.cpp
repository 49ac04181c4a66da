#include "newsfeed/NewsItem.h"

#include "io/WebAddress.h"

namespace velmora
{

bool isOpenableNewsAddress (const juce::String& address)
{
    return WebAddress::isOpenable (address);
}

} // namespace velmora
