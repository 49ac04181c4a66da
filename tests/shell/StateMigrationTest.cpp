/*
 * Checks how StateVersion reads and orders versions, and how StateMigration applies its upgrade
 * steps. Each step pairs a version with a function on the element. upgrade returns a copy on which
 * only the steps for versions newer than the document's have run, in the order given, and the
 * input stays untouched.
 */
#include "shell/StateMigration.h"

#include <gtest/gtest.h>

using velmora::StateMigration;
using velmora::StateVersion;

namespace
{
// Besides the version attributes, it adds a Sustain value that no step touches, to check that it
// survives the upgrade.
juce::XmlElement documentOf (int major, int minor, int revision)
{
    juce::XmlElement element ("Stompkin_Preset");
    element.setAttribute ("majorVersion", major);
    element.setAttribute ("minorVersion", minor);
    element.setAttribute ("revisionVersion", revision);
    element.setAttribute ("Sustain", 0.5);
    return element;
}
} // namespace

TEST (StateMigration, TheVersionIsReadFromTheDocumentAndCompared)
{
    const auto current = StateVersion::current();
    EXPECT_EQ (current.major, 1);
    EXPECT_EQ (current.minor, 3);
    EXPECT_EQ (current.revision, 0);

    const auto read = StateVersion::of (documentOf (1, 2, 7));
    EXPECT_TRUE (read < current);
    EXPECT_FALSE (current < read);
    EXPECT_TRUE ((StateVersion { 0, 9, 9 }) < (StateVersion { 1, 0, 0 }));
    EXPECT_TRUE ((StateVersion { 1, 3, 0 }) < (StateVersion { 1, 3, 1 }));
    // A document with no version attributes reads as 0.0.0, which is not less than a default
    // StateVersion.
    EXPECT_FALSE (StateVersion::of (juce::XmlElement ("Stompkin_Preset")) < (StateVersion {})) << "no version reads as 0.0.0";
}

// A step runs for documents older than the version that introduced the
// change, in the order given, on a copy.
TEST (StateMigration, StepsApplyToOlderDocumentsOnlyInOrder)
{
    // Each step appends its letter, so the resulting string records which steps ran and in what
    // order.
    const StateMigration migration ({
        { { 1, 2, 0 }, [] (juce::XmlElement& e) { e.setAttribute ("steps", e.getStringAttribute ("steps") + "a"); } },
        { { 1, 3, 0 }, [] (juce::XmlElement& e) { e.setAttribute ("steps", e.getStringAttribute ("steps") + "b"); } },
    });

    struct Case { StateVersion written; const char* steps; };
    // 1.2.9 gets only "b", because the 1.2.0 step runs only for documents older than 1.2.0; 1.3.0
    // and 2.0.0 get no steps at all.
    const Case cases[] = { { { 1, 0, 0 }, "ab" }, { { 1, 2, 0 }, "b" }, { { 1, 2, 9 }, "b" }, { { 1, 3, 0 }, "" }, { { 2, 0, 0 }, "" } };
    for (const auto& c : cases)
    {
        const auto original = documentOf (c.written.major, c.written.minor, c.written.revision);
        const auto upgraded = migration.upgrade (original);
        EXPECT_EQ (upgraded.getStringAttribute ("steps"), c.steps) << c.written.major << "." << c.written.minor << "." << c.written.revision;
        EXPECT_EQ (upgraded.getDoubleAttribute ("Sustain"), 0.5);
        EXPECT_FALSE (original.hasAttribute ("steps")) << "the caller's document stays as it was";
    }
}
