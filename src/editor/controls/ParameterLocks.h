#pragma once

namespace velmora
{

/** Where the controls' lock menus read and set parameter locks: the
    processor's one lock table (a locked parameter keeps its value through
    presets, host states and randomise). Controls address parameters by index. */
class ParameterLocks
{
public:
    virtual ~ParameterLocks() = default;
    virtual bool isLocked (int parameterIndex) const = 0;
    virtual void setLocked (int parameterIndex, bool locked) = 0;
    virtual void unlockAll() = 0;
};

} // namespace velmora
