#include "shell/PresetSession.h"

namespace velmora
{

juce::String PresetSession::currentPresetName() const
{
    const std::lock_guard<std::mutex> guard (textLock);
    return name;
}

juce::String PresetSession::currentPresetPath() const
{
    const std::lock_guard<std::mutex> guard (textLock);
    return path;
}

void PresetSession::setPresetName (const juce::String& presetName)
{
    const std::lock_guard<std::mutex> guard (textLock);
    name = presetName;
}

void PresetSession::setPresetPath (const juce::String& presetPath)
{
    const std::lock_guard<std::mutex> guard (textLock);
    path = presetPath;
}

void PresetSession::presetLoaded (const juce::String& presetName, const juce::String& presetPath)
{
    {
        const std::lock_guard<std::mutex> guard (textLock);
        name = presetName;
        path = presetPath;
    }
    modified.store (false);
}

bool PresetSession::isLocked (int parameterIndex) const noexcept
{
    return isLockIndex (parameterIndex) && lockedParameters[(size_t) parameterIndex].load();
}

void PresetSession::setLocked (int parameterIndex, bool locked)
{
    if (! isLockIndex (parameterIndex) || lockedParameters[(size_t) parameterIndex].exchange (locked) == locked)
        return;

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
        editorWidth.store (width);
    if (height > 0)
        editorHeight.store (height);
}

} // namespace velmora
