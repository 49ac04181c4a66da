/*
 * On Linux and macOS only the POSIX rule, a refused "/", applies.
 */
#include "io/FileNameRules.h"

namespace velmora
{

juce::String FileNameRules::problemOnThisSystem (const juce::String& name)
{
    return posixProblem (name);
}

} // namespace velmora
