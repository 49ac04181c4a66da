#pragma once

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD || JUCE_WINDOWS
namespace juce
{
// One step of JUCE's message loop (juce_linux_Messaging.cpp,
// juce_win32_Messaging.cpp), as its own plug-in message thread uses it;
// JUCE does not declare it in a header, and the plug-in builds without
// modal loops, so runDispatchLoopUntil is not available.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce
#endif
