#pragma once

#include "shell/QX_FloatParameterBase.h"

#include <span>
#include <vector>

namespace velmora
{

/** Carries parameter locks between the editor's controls and the processor's
    lock table, which is what presets, states and randomise consult. Each
    control contributes its parameter and the flag its menu raises when the
    user asks to unlock everything. */
class ParameterLockSync
{
public:
    void addControl (QX_FloatParameterBase* parameter, bool* unlockAllRequested);

    /** Shows the processor's locks on the controls (when an editor opens). */
    void restoreFrom (std::span<const bool> lockTable) const;

    /** Honours any "Unlock All" request, then copies every control's lock into
        the table, so one call is enough for both to take effect. */
    void update (std::span<bool> lockTable) const;

private:
    struct Control
    {
        QX_FloatParameterBase* parameter;
        bool* unlockAllRequested;
    };

    bool unlockAllWasRequested() const;
    void unlockAll() const;
    static bool isIndexIn (int index, size_t tableSize) { return index >= 0 && (size_t) index < tableSize; }

    std::vector<Control> controls;
};

} // namespace velmora
