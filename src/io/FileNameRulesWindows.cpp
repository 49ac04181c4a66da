/*
 * On Windows the full Windows rules apply, device names and trailing dots included.
 */
#include "io/FileNameRules.h"

namespace velmora
{

juce::String FileNameRules::problemOnThisSystem (const juce::String& name)
{
    return windowsProblem (name);
}

} // namespace velmora
