# The VST3 wrapper of JUCE 7.0.5 allocates on the audio thread.
#
# For every process call, ClientBufferMapperData::setUpInputChannels (in
# juce_audio_processors/format_types/juce_VST3Common.h, which only the
# plug-in side's VST3 wrapper includes) copies each bus's channel mapping:
#
#     const auto mapping = map[busIndex];
#
# The mapping holds a std::vector<int>, so every block allocates and frees it:
# a real-time fault that hosts and validators report. Later JUCE releases take
# the mapping by reference. We build against Debian's JUCE, so our VST3 wrapper
# is compiled against a copy of that header with this single line changed to
# take a reference; nothing else in the copy differs, and nothing but the VST3
# wrapper target sees it (the hosting library keeps Debian's header).
#
# Configuration stops when the line is not found: a JUCE update that changes
# the header must not drop the fix unnoticed. Check then whether the new JUCE
# still copies the mapping, and adapt or remove this patch.

set(STOMPKIN_VST3_WRAPPER_PATTERN "const auto mapping = map[busIndex];")
set(STOMPKIN_VST3_WRAPPER_REPLACEMENT "const auto& mapping = map[busIndex];")

function(stompkin_patch_vst3_wrapper wrapper_target)
  get_target_property(modules_dir juce::juce_audio_processors INTERFACE_JUCE_MODULE_PATH)
  set(relative_path "juce_audio_processors/format_types/juce_VST3Common.h")
  set(original "${modules_dir}/${relative_path}")

  if(NOT EXISTS "${original}")
    message(FATAL_ERROR "VST3 wrapper patch: ${original} does not exist")
  endif()

  file(READ "${original}" content)
  string(FIND "${content}" "${STOMPKIN_VST3_WRAPPER_PATTERN}" first)
  string(FIND "${content}" "${STOMPKIN_VST3_WRAPPER_PATTERN}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "VST3 wrapper patch: '${STOMPKIN_VST3_WRAPPER_PATTERN}' "
                        "is not found exactly once in ${original}. JUCE has changed; see "
                        "cmake/Vst3WrapperPatch.cmake for what the patch is for.")
  endif()
  string(REPLACE "${STOMPKIN_VST3_WRAPPER_PATTERN}" "${STOMPKIN_VST3_WRAPPER_REPLACEMENT}" patched "${content}")

  # Written through configure_file so an unchanged copy keeps its time stamp
  # and a re-configuration does not rebuild the wrapper.
  set(patch_root "${CMAKE_CURRENT_BINARY_DIR}/vst3_wrapper_patch")
  file(WRITE "${patch_root}/juce_VST3Common.h.in" "${patched}")
  configure_file("${patch_root}/juce_VST3Common.h.in" "${patch_root}/include/${relative_path}" COPYONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}")

  # The wrapper includes the header by its module path, so the copy placed
  # first on this target's include path is the one it compiles against.
  target_include_directories(${wrapper_target} BEFORE PRIVATE "${patch_root}/include")
endfunction()
