#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace velmora
{

/** The version a state document was written by ("majorVersion",
    "minorVersion", "revisionVersion"; a missing part is 0). */
struct StateVersion
{
    int major = 0, minor = 0, revision = 0;

    static StateVersion of (const juce::XmlElement& element);
    /** The version this build writes. */
    static StateVersion current();

    bool operator< (const StateVersion& other) const noexcept;
};

/** Brings a state document written by an older version up to what this
    version reads: each step applies to documents older than its version, in
    the order given. A change to the document (a key renamed, a range
    widened) adds a step here, so projects and presets saved before it load
    to the same sound. Documents of this version or a newer one pass as
    they are. */
class StateMigration
{
public:
    struct Step
    {
        StateVersion introducedIn;                    // documents older than this need the step
        std::function<void (juce::XmlElement&)> apply;
    };

    explicit StateMigration (std::vector<Step> steps);

    /** The steps this version knows. None so far: every document written
        since 1.0 uses today's keys and ranges. */
    static const StateMigration& standard();

    /** The element brought up to date (a copy; the caller's stays as it was). */
    juce::XmlElement upgrade (const juce::XmlElement& element) const;

private:
    std::vector<Step> steps;
};

} // namespace velmora
