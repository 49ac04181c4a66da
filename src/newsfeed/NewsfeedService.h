#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace velmora
{

/** Where the newsfeed asks, and as whom. By default every value comes from
    the build settings, which are stored scrambled and unscrambled only when
    the request is built; a value set here replaces its build setting (used
    by hosts of the shared code that must not reach the real service). The
    credentials are never logged, printed or shown. */
struct NewsfeedService
{
    std::optional<juce::String> baseAddress;
    std::optional<juce::String> endpointPath;
    std::optional<juce::String> credentials; // user:password

    juce::String resolveBaseAddress() const;
    juce::String resolveEndpointPath() const;
    juce::String resolveCredentials() const;

    /** Replaces the build setting's base address for every newsfeed created
        afterwards in this process that does not set its own. An empty text
        restores the build setting. */
    static void setProcessDefaultBaseAddress (const juce::String& address);

    /** The build's base address, endpoint and credentials, unscrambled. */
    static juce::String buildBaseAddress();
    static juce::String buildEndpointPath();
    static juce::String buildCredentials();

    /** The product's newsfeed tag, unscrambled once on first use. */
    static const juce::String& productTag();

    /** Whether this build has the newsfeed switched on at all. */
    static bool enabledInThisBuild() noexcept;

    /** Lets a process that embeds the shared code (test and benchmark
        programs) keep every newsfeed created afterwards from starting. */
    static void setAllowedInThisProcess (bool allowed) noexcept;
    static bool isAllowedInThisProcess() noexcept;
};

} // namespace velmora
