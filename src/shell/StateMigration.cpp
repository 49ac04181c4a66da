/*
 * Reads and compares a state document's version triple, and upgrades a copy of a document by
 * running, in list order, each step introduced after the version that wrote it. The standard
 * migration is a function-local static with no steps, so its upgrade returns an unchanged copy.
 */
#include "shell/StateMigration.h"

#include "shell/PluginDescriptor.h"

#include <tuple>

namespace velmora
{

StateVersion StateVersion::of (const juce::XmlElement& element)
{
    return { element.getIntAttribute ("majorVersion"), element.getIntAttribute ("minorVersion"),
             element.getIntAttribute ("revisionVersion") };
}

StateVersion StateVersion::current()
{
    return { PluginDescriptor::versionPart (0), PluginDescriptor::versionPart (1), PluginDescriptor::versionPart (2) };
}

bool StateVersion::operator< (const StateVersion& other) const noexcept
{
    return std::tie (major, minor, revision) < std::tie (other.major, other.minor, other.revision);
}

StateMigration::StateMigration (std::vector<Step> stepsToUse) : steps (std::move (stepsToUse)) {}

const StateMigration& StateMigration::standard()
{
    static const StateMigration migration ({});
    return migration;
}

juce::XmlElement StateMigration::upgrade (const juce::XmlElement& element) const
{
    juce::XmlElement upgraded (element);
    // Taken from the original, so a step that rewrites the version attributes does not change
    // which later steps run.
    const auto written = StateVersion::of (element);
    for (const auto& step : steps)
        if (written < step.introducedIn)
            step.apply (upgraded);
    return upgraded;
}

} // namespace velmora
