#pragma once

#include "SystemMessageQueue.h"
#include "newsfeed/NewsfeedService.h"

#include <juce_events/juce_events.h>

#include <functional>

namespace testing_support
{

/** Lets newsfeeds start in this process for the lifetime of the object and
    points those that do not name their own address at `baseAddress`. */
class ScopedNewsfeedAllowed
{
public:
    explicit ScopedNewsfeedAllowed (const juce::String& baseAddress = {})
    {
        velmora::NewsfeedService::setAllowedInThisProcess (true);
        if (baseAddress.isNotEmpty())
            velmora::NewsfeedService::setProcessDefaultBaseAddress (baseAddress);
    }

    ~ScopedNewsfeedAllowed()
    {
        velmora::NewsfeedService::setAllowedInThisProcess (false);
        velmora::NewsfeedService::setProcessDefaultBaseAddress ("http://127.0.0.1:1/");
    }
};

/** Test credentials and endpoint, so no build setting is ever compared or printed. */
inline velmora::NewsfeedService testService (const juce::String& baseAddress, const juce::String& endpoint = "/api/news")
{
    velmora::NewsfeedService s;
    s.baseAddress = baseAddress;
    s.endpointPath = endpoint;
    s.credentials = juce::String ("tester:s3cr3t");
    return s;
}

/** Runs the message loop until the condition holds or the time is up. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
       #if JUCE_LINUX || JUCE_BSD
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (5);
       #else
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
       #endif
    }
    return true;
}

inline juce::uint32 millisecondsSince (juce::uint32 start)
{
    return juce::Time::getMillisecondCounter() - start;
}

} // namespace testing_support
