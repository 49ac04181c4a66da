#pragma once

#include "editor/controls/ParameterLocks.h"
#include "shell/PresetSession.h"

namespace velmora
{

/** The controls' lock menus on the processor's one lock table. */
class SessionLocks : public ParameterLocks
{
public:
    explicit SessionLocks (PresetSession& sessionToUse) : session (sessionToUse) {}

    bool isLocked (int parameterIndex) const override { return session.isLocked (parameterIndex); }
    void setLocked (int parameterIndex, bool locked) override { session.setLocked (parameterIndex, locked); }
    void unlockAll() override { session.unlockAll(); }

private:
    PresetSession& session;
};

} // namespace velmora
