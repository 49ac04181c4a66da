#include "newsfeed/RequestCanceller.h"

namespace velmora
{

void RequestCanceller::cancel()
{
    const juce::ScopedLock sl (lock);
    cancelled.store (true, std::memory_order_release);
    if (active != nullptr)
        active->cancel();
}

RequestCanceller::Registration::Registration (RequestCanceller* c, juce::WebInputStream& stream) : owner (c)
{
    if (owner == nullptr)
        return;

    const juce::ScopedLock sl (owner->lock);
    owner->active = &stream;
    if (owner->isCancelled())
        stream.cancel();
}

RequestCanceller::Registration::~Registration()
{
    if (owner == nullptr)
        return;

    const juce::ScopedLock sl (owner->lock);
    owner->active = nullptr;
}

} // namespace velmora
