#include "newsfeed/NewsfeedService.h"

#include "newsfeed/NewsfeedBuildSettings.h"
#include "newsfeed/Unscramble.h"

#include <array>
#include <atomic>
#include <mutex>

namespace velmora
{

namespace
{
std::atomic<bool> allowedInThisProcess { true };

std::mutex& processDefaultLock()
{
    static std::mutex lock;
    return lock;
}

juce::String& processDefaultBaseAddress()
{
    static juce::String address;
    return address;
}

template <size_t N>
juce::String unscrambleBuildValue (const unsigned char (&scrambled)[N], int key)
{
    // Every array carries one padding element after the text.
    return unscramble (scrambled, N - 1, key);
}
} // namespace

juce::String NewsfeedService::resolveBaseAddress() const
{
    if (baseAddress)
        return *baseAddress;

    {
        const std::lock_guard<std::mutex> guard (processDefaultLock());
        if (processDefaultBaseAddress().isNotEmpty())
            return processDefaultBaseAddress();
    }

    return buildBaseAddress();
}

juce::String NewsfeedService::resolveEndpointPath() const
{
    return endpointPath ? *endpointPath : buildEndpointPath();
}

juce::String NewsfeedService::resolveCredentials() const
{
    return credentials ? *credentials : buildCredentials();
}

void NewsfeedService::setProcessDefaultBaseAddress (const juce::String& address)
{
    const std::lock_guard<std::mutex> guard (processDefaultLock());
    processDefaultBaseAddress() = address;
}

juce::String NewsfeedService::buildBaseAddress()
{
    return unscrambleBuildValue (newsfeed_build::baseAddress, newsfeed_build::addressKey);
}

juce::String NewsfeedService::buildEndpointPath()
{
    return unscrambleBuildValue (newsfeed_build::endpointPath, newsfeed_build::addressKey);
}

juce::String NewsfeedService::buildCredentials()
{
    return unscrambleBuildValue (newsfeed_build::credentials, newsfeed_build::credentialsKey);
}

const juce::String& NewsfeedService::productTag()
{
    // The tag lives in a fixed buffer that is unscrambled in place, once.
    static const juce::String tag = []
    {
        constexpr auto length = sizeof (newsfeed_build::productTag) - 1;
        std::array<char, length + 1> buffer {};
        for (size_t i = 0; i < length; ++i)
            buffer[i] = (char) newsfeed_build::productTag[i];
        for (size_t i = 0; i < length; ++i)
            buffer[i] = (char) (buffer[i] ^ (char) newsfeed_build::tagKey);
        return juce::String (juce::CharPointer_UTF8 (buffer.data()), length);
    }();
    return tag;
}

bool NewsfeedService::enabledInThisBuild() noexcept
{
    return newsfeed_build::enabled;
}

} // namespace velmora

namespace velmora
{

void NewsfeedService::setAllowedInThisProcess (bool allowed) noexcept
{
    allowedInThisProcess.store (allowed);
}

bool NewsfeedService::isAllowedInThisProcess() noexcept
{
    return allowedInThisProcess.load();
}

} // namespace velmora
