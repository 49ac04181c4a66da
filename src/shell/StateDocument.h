#pragma once

#include "shell/ParameterTable.h"
#include "shell/PresetSession.h"
#include "shell/QX_NewFloatParameter.h"
#include "shell/StateMigration.h"

#include <juce_core/juce_core.h>

#include <array>

namespace velmora
{

/** The element "Stompkin_Preset" that describes the pedal: the host's
    saved state and, without the host-only attributes, a preset file.

    Written: the preset name, the version, one attribute per parameter (its
    state key, normalised value); for the host also the editor size, HQ, the
    modified mark and the preset's file. Read: only a host state sets the
    editor size, HQ, the mark and the file; a preset never does. Locked
    parameters keep their values either way. */
class StateDocument
{
public:
    enum class Source
    {
        host,  // the host's saved state of this instance (project, undo, copy)
        preset // a preset file, from the menu, the factory bank or a host's preset menu
    };

    using Parameters = std::array<QX_NewFloatParameter*, ParameterTable::count>;

    static constexpr const char* tag = "Stompkin_Preset";
    static constexpr const char* presetModifiedAttribute = "presetModified";
    static constexpr const char* presetPathAttribute = "presetPath";

    static void write (juce::XmlElement& element, const Parameters& parameters, const PresetSession& session, Source source);

    /** Applies the element when its tag is the state element's (in any
        letter case), after bringing it up to date with `migration`.
        Returns whether it was applied. */
    static bool apply (const juce::XmlElement& element, const Parameters& parameters, PresetSession& session, Source source,
                       const StateMigration& migration = StateMigration::standard());

    /** The value an attribute's text gives a parameter that now holds
        `current`, or `fallback` when the text is missing (see the source). */
    static float readValue (const juce::XmlElement& element, const juce::String& key, float current, float fallback);
};

} // namespace velmora
