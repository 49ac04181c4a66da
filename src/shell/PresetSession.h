#pragma once

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <mutex>

namespace velmora
{

/** What the plug-in remembers about the preset the sound comes from and what
    the user did since: the preset's name and file, its position in the
    preset menu, the modified mark, the parameter locks and the editor's
    size. The host state carries the name, the file, the mark and the size;
    the locks live only as long as the instance.

    The editor listens: `restoredByHost` fires (on the message thread) when a
    host state brought another preset or mark, `locksChanged` when a lock
    changed.

    A host may restore its state on any thread while the editor reads the
    session on the message thread: every member may be read and written from
    any thread (text under a lock and handed out as copies, the rest atomic). */
class PresetSession
{
public:
    static constexpr int maxLockedParameters = 100;
    static constexpr int defaultEditorWidth = 933, defaultEditorHeight = 720;

    //== the preset ============================================================
    juce::String currentPresetName() const;
    /** The preset's file below the presets folder ("Factory/01 - Clean
        Boost.vlp"), which tells two presets of one name apart; empty when
        the sound came from no file there. */
    juce::String currentPresetPath() const;
    /** The preset's position in the menu when it was last found there; -1 when it is not listed. */
    int currentPresetIndex() const noexcept { return index.load(); }

    /** A preset file was loaded or saved: it is the current preset, unmodified. */
    void presetLoaded (const juce::String& presetName, const juce::String& presetPath);
    /** What a document said about its preset (a host state or a preset file that is not in the tree). */
    void setPresetName (const juce::String& presetName);
    void setPresetPath (const juce::String& presetPath);
    void setCurrentPresetIndex (int position) noexcept { index.store (position); }

    /** Whether the sound differs from the named preset (the "*" after its name). */
    bool presetModified() const noexcept { return modified.load(); }
    void setPresetModified (bool isModified) noexcept { modified.store (isModified); }

    //== locks =================================================================
    /** A locked parameter keeps its value through presets, host states and randomise. */
    bool isLocked (int parameterIndex) const noexcept;
    void setLocked (int parameterIndex, bool locked);
    void unlockAll();

    //== editor size ===========================================================
    int lastEditorWidth() const noexcept { return editorWidth.load(); }
    int lastEditorHeight() const noexcept { return editorHeight.load(); }
    void setLastEditorSize (int width, int height) noexcept;

    juce::ChangeBroadcaster restoredByHost;
    juce::ChangeBroadcaster locksChanged;

private:
    static bool isLockIndex (int parameterIndex) noexcept { return parameterIndex >= 0 && parameterIndex < maxLockedParameters; }

    mutable std::mutex textLock;
    juce::String name, path; // under textLock
    std::atomic<int> index { 0 };
    std::atomic<bool> modified { false };
    std::array<std::atomic<bool>, maxLockedParameters> lockedParameters {};
    std::atomic<int> editorWidth { defaultEditorWidth }, editorHeight { defaultEditorHeight };
};

} // namespace velmora
