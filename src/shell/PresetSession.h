#pragma once

#include <juce_events/juce_events.h>

#include <array>

namespace velmora
{

/** What the plug-in remembers about the preset the sound comes from and what
    the user did since: the preset's name and file, its position in the
    preset menu, the modified mark, the parameter locks and the editor's
    size. The host state carries the name, the file, the mark and the size;
    the locks live only as long as the instance.

    The editor listens: `restoredByHost` fires (on the message thread) when a
    host state brought another preset or mark, `locksChanged` when a lock
    changed. */
class PresetSession
{
public:
    static constexpr int maxLockedParameters = 100;
    static constexpr int defaultEditorWidth = 933, defaultEditorHeight = 720;

    //== the preset ============================================================
    const juce::String& currentPresetName() const noexcept { return name; }
    /** The preset's file below the presets folder ("Factory/01 - Clean
        Boost.vlp"), which tells two presets of one name apart; empty when
        the sound came from no file there. */
    const juce::String& currentPresetPath() const noexcept { return path; }
    /** The preset's position in the menu when it was last found there; -1 when it is not listed. */
    int currentPresetIndex() const noexcept { return index; }

    /** A preset file was loaded or saved: it is the current preset, unmodified. */
    void presetLoaded (const juce::String& presetName, const juce::String& presetPath);
    /** What a document said about its preset (a host state or a preset file that is not in the tree). */
    void setPresetName (const juce::String& presetName) { name = presetName; }
    void setPresetPath (const juce::String& presetPath) { path = presetPath; }
    void setCurrentPresetIndex (int position) noexcept { index = position; }

    /** Whether the sound differs from the named preset (the "*" after its name). */
    bool presetModified() const noexcept { return modified; }
    void setPresetModified (bool isModified) noexcept { modified = isModified; }

    //== locks =================================================================
    /** A locked parameter keeps its value through presets, host states and randomise. */
    bool isLocked (int parameterIndex) const noexcept;
    void setLocked (int parameterIndex, bool locked);
    void unlockAll();

    //== editor size ===========================================================
    int lastEditorWidth() const noexcept { return editorWidth; }
    int lastEditorHeight() const noexcept { return editorHeight; }
    void setLastEditorSize (int width, int height) noexcept;

    juce::ChangeBroadcaster restoredByHost;
    juce::ChangeBroadcaster locksChanged;

private:
    static bool isLockIndex (int parameterIndex) noexcept { return parameterIndex >= 0 && parameterIndex < maxLockedParameters; }

    juce::String name, path;
    int index = 0;
    bool modified = false;
    std::array<bool, maxLockedParameters> lockedParameters {};
    int editorWidth = defaultEditorWidth, editorHeight = defaultEditorHeight;
};

} // namespace velmora
