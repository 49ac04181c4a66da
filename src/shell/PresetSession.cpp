#include "shell/PresetSession.h"

namespace velmora
{

void PresetSession::presetLoaded (const juce::String& presetName, const juce::String& presetPath)
{
    name = presetName;
    path = presetPath;
    modified = false;
}

bool PresetSession::isLocked (int parameterIndex) const noexcept
{
    return isLockIndex (parameterIndex) && lockedParameters[(size_t) parameterIndex];
}

void PresetSession::setLocked (int parameterIndex, bool locked)
{
    if (! isLockIndex (parameterIndex) || lockedParameters[(size_t) parameterIndex] == locked)
        return;

    lockedParameters[(size_t) parameterIndex] = locked;
    locksChanged.sendChangeMessage();
}

void PresetSession::unlockAll()
{
    for (int i = 0; i < maxLockedParameters; ++i)
        setLocked (i, false);
}

void PresetSession::setLastEditorSize (int width, int height) noexcept
{
    if (width > 0)
        editorWidth = width;
    if (height > 0)
        editorHeight = height;
}

} // namespace velmora
