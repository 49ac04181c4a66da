#include "editor/BuildInfo.h"

#include <StompkinBuildInfo.h> // written at every build; only this file includes it

namespace velmora
{

juce::String BuildInfo::productBuild()
{
    return STOMPKIN_BUILD_ID;
}

juce::String BuildInfo::frameworkBuild()
{
    return juce::SystemStats::getJUCEVersion();
}

} // namespace velmora
