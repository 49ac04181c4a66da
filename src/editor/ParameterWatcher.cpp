#include "editor/ParameterWatcher.h"

namespace velmora
{

ParameterWatcher::ParameterWatcher (const juce::Array<juce::AudioProcessorParameter*>& parameters)
    : watched (parameters), pending ((size_t) parameters.size())
{
    for (auto* p : watched)
        p->addListener (this);
}

ParameterWatcher::~ParameterWatcher()
{
    for (auto* p : watched)
        p->removeListener (this);
    cancelPendingUpdate();
}

void ParameterWatcher::parameterValueChanged (int parameterIndex, float)
{
    // Any thread: a flag, and a message only from the message thread itself.
    if (juce::isPositiveAndBelow (parameterIndex, (int) pending.size()))
        pending[(size_t) parameterIndex].store (true, std::memory_order_release);

    if (juce::MessageManager::existsAndIsCurrentThread())
        triggerAsyncUpdate();
}

void ParameterWatcher::deliverPending()
{
    std::vector<int> changed;
    for (size_t i = 0; i < pending.size(); ++i)
        if (pending[i].exchange (false, std::memory_order_acq_rel))
            changed.push_back ((int) i);

    if (! changed.empty() && onChange)
        onChange (changed);
}

} // namespace velmora
