#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** Whether a news address may be handed to the web browser (see
    WebAddress): only absolute http and https addresses with a host. Anything
    else the service sends (javascript:, file:, custom schemes, relative or
    empty addresses) is shown but never opened. */
bool isOpenableNewsAddress (const juce::String& address);

/** One entry of the service's answer that the newsfeed kept. */
struct NewsItem
{
    juce::int32 id = 0;
    juce::String title;
    juce::String url;   // the service's address with the campaign query appended
    juce::String tags;
    bool read = false;
    bool forThisPlugin = false;

    /** The check the news menu makes before opening `url`. */
    bool isOpenable() const { return isOpenableNewsAddress (url); }
};

/** One remembered read mark of newsfeed.xml. */
struct StoredNewsMark
{
    juce::int32 id = 0;
    bool read = false;
    bool forThisPlugin = false;
};

} // namespace velmora
