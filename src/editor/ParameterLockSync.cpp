#include "editor/ParameterLockSync.h"

namespace velmora
{

void ParameterLockSync::addControl (QX_FloatParameterBase* parameter, bool* unlockAllRequested)
{
    if (parameter != nullptr)
        controls.push_back ({ parameter, unlockAllRequested });
}

void ParameterLockSync::restoreFrom (std::span<const bool> lockTable) const
{
    for (const auto& control : controls)
    {
        const auto index = control.parameter->getParameterIndex();
        if (isIndexIn (index, lockTable.size()))
            control.parameter->locked = lockTable[(size_t) index];
    }
}

void ParameterLockSync::update (std::span<bool> lockTable) const
{
    if (unlockAllWasRequested())
        unlockAll();

    for (const auto& control : controls)
    {
        const auto index = control.parameter->getParameterIndex();
        if (isIndexIn (index, lockTable.size()))
            lockTable[(size_t) index] = control.parameter->locked;
    }
}

bool ParameterLockSync::unlockAllWasRequested() const
{
    for (const auto& control : controls)
        if (control.unlockAllRequested != nullptr && *control.unlockAllRequested)
            return true;
    return false;
}

void ParameterLockSync::unlockAll() const
{
    for (const auto& control : controls)
    {
        control.parameter->locked = false;
        if (control.unlockAllRequested != nullptr)
            *control.unlockAllRequested = false;
    }
}

} // namespace velmora
