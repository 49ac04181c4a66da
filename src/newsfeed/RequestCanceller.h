#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace velmora
{

/** Lets another thread abort a request that is connecting or reading.
    Once cancelled it stays cancelled: a request that starts afterwards fails
    at once without opening a connection. */
class RequestCanceller
{
public:
    RequestCanceller() = default;

    /** Any thread. Aborts the running request, if there is one. */
    void cancel();
    bool isCancelled() const noexcept { return cancelled.load (std::memory_order_acquire); }

    /** Makes a stream cancellable for the lifetime of the object. */
    class Registration
    {
    public:
        Registration (RequestCanceller* owner, juce::WebInputStream& stream);
        ~Registration();

        /** True when the canceller was cancelled before or during the request. */
        bool cancelled() const noexcept { return owner != nullptr && owner->isCancelled(); }

    private:
        RequestCanceller* owner;
        JUCE_DECLARE_NON_COPYABLE (Registration)
    };

private:
    juce::CriticalSection lock;
    juce::WebInputStream* active = nullptr;
    std::atomic<bool> cancelled { false };

    JUCE_DECLARE_NON_COPYABLE (RequestCanceller)
};

} // namespace velmora
