# JUCE's modules, compiled once per build tree into one static library that
# the plug-in, stompkin-render, the host tools, the tests and the benchmarks
# all link. JUCE builds each module as one huge source file; compiling them a
# second time for the hosting side (as separate targets with other settings
# would) doubled the cost of a first build.
#
# One set of settings therefore serves everything: VST3 and LV2 hosting are
# compiled in (the tools and host tests load the built bundles; in the
# plug-in that code is never called, and JUCE's VST3 wrapper then takes the
# SDK's implementation from the hosting side instead of compiling its own),
# modal loops are available (the tools and tests run the message loop for a
# while; the plug-in itself never starts one), and curl fetches the news.
#
# JUCE's headers reach every consumer as system headers, so the compiler's
# warnings about JUCE's own code are not printed; the project's sources keep
# all of theirs. The modules themselves compile without warnings for the same
# reason.

add_library(stompkin_juce STATIC)

target_link_libraries(stompkin_juce
  PRIVATE
    juce::juce_audio_utils
    juce::juce_audio_processors
    juce::juce_audio_formats
    juce::juce_dsp
    PkgConfig::STOMPKIN_CODECS
  PUBLIC
    juce::juce_recommended_config_flags)

# Linux has no system web client for JUCE to use but curl, nor an image
# library in its own; Windows and macOS bring both.
if(TARGET juce::pkgconfig_JUCE_CURL_LINUX_DEPS)
  target_link_libraries(stompkin_juce PRIVATE juce::pkgconfig_JUCE_CURL_LINUX_DEPS juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

target_compile_definitions(stompkin_juce
  PUBLIC
    ${STOMPKIN_COMMON_JUCE_DEFINITIONS}
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_LV2=1
    JUCE_MODAL_LOOPS_PERMITTED=1
  INTERFACE
    $<TARGET_PROPERTY:stompkin_juce,COMPILE_DEFINITIONS>)

target_include_directories(stompkin_juce SYSTEM INTERFACE $<TARGET_PROPERTY:stompkin_juce,INCLUDE_DIRECTORIES>)

set_target_properties(stompkin_juce PROPERTIES
  POSITION_INDEPENDENT_CODE TRUE # linked into the plug-in's shared objects
  VISIBILITY_INLINES_HIDDEN TRUE
  C_VISIBILITY_PRESET hidden
  CXX_VISIBILITY_PRESET hidden)

# JUCE's own sources: no warnings about code that is not ours.
file(GLOB stompkin_juce_module_sources "${JUCE_MODULES_DIR}/juce_*/juce_*.cpp")
set_property(SOURCE ${stompkin_juce_module_sources} TARGET_DIRECTORY stompkin_juce APPEND PROPERTY COMPILE_OPTIONS -w)
