/*
 * Checks the file-name rules that preset names go through. windowsProblem refuses reserved
 * characters, device names and trailing dots or spaces. posixProblem refuses only the separator.
 * PresetName::problemWith gives exactly the reason that problemOnThisSystem gives for the running
 * platform. The first two tests compare only whether a reason is returned, not its wording.
 */
#include "io/FileNameRules.h"
#include "presets/PresetName.h"

#include <gtest/gtest.h>

using velmora::FileNameRules;

TEST (FileNameRules, WindowsRefusesItsReservedCharactersDeviceNamesAndTrailingDotsOrSpaces)
{
    // Device names are matched whatever their case and even with an extension ("NUL.backup"), but
    // only as the whole stem: "CONSOLE", "COM10" and "My CON" pass.
    struct Case { const char* name; bool refused; };
    for (const auto& c : {
             Case { "Crunch", false },
             Case { "Fuzz \xe2\x98\xa0 \xe6\x97\xa5\xe6\x9c\xac", false },
             Case { "Lead: solo", true },
             Case { "A/B", true },
             Case { "back\\slash", true },
             Case { "why?", true },
             Case { "\"quoted\"", true },
             Case { "a<b>c", true },
             Case { "pipe|", true },
             Case { "star*", true },
             Case { "CON", true },
             Case { "con", true },
             Case { "NUL.backup", true },
             Case { "COM1", true },
             Case { "lpt9", true },
             Case { "CONSOLE", false },
             Case { "COM10", false },
             Case { "My CON", false },
             Case { "Ends with a dot.", true },
             Case { "Ends with a space ", true },
             Case { "v1.2 mid", false },
         })
    {
        const auto text = juce::String::fromUTF8 (c.name);
        // Passing the name as the stream message makes a failing row show which name broke.
        EXPECT_EQ (FileNameRules::windowsProblem (text).isNotEmpty(), c.refused) << c.name;
    }
}

TEST (FileNameRules, LinuxAndMacOSRefuseOnlyTheSeparator)
{
    EXPECT_TRUE (FileNameRules::posixProblem ("A/B").isNotEmpty());
    for (const auto* name : { "Lead: solo", "CON", "why?", "back\\slash", "Ends with a dot." })
        EXPECT_TRUE (FileNameRules::posixProblem (name).isEmpty()) << name;
}

TEST (FileNameRules, APresetNameFollowsTheRulesOfTheSystemItRunsOn)
{
    // The reason the user reads is the file system's own.
    for (const auto* name : { "A/B", "CON", "Lead: solo", "Dot." })
        EXPECT_EQ (velmora::PresetName::problemWith (name), FileNameRules::problemOnThisSystem (name)) << name;
   #if JUCE_WINDOWS
    // The same "CON" is refused on Windows and accepted elsewhere, so the preset rule follows the
    // running system rather than the strictest one.
    EXPECT_TRUE (velmora::PresetName::problemWith ("CON").isNotEmpty());
   #else
    EXPECT_TRUE (velmora::PresetName::problemWith ("CON").isEmpty());
   #endif
}
