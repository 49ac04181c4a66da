# Debian's JUCE 7.0.5 has faults that hosts meet in two files of its VST3
# wrapper. Our VST3 is built against copies of those files, each changed by
# the smallest diff that removes the fault; the diffs are kept as files in
# cmake/juce-patches/, each with the why at its top. Nothing else in the
# copies differs, and nothing but the VST3 wrapper target sees them (the
# hosting library keeps Debian's files).
#
# Configuration stops when a diff does not apply exactly (every hunk's old
# text found exactly once), printing the text that did not match: a JUCE
# update that changes these files must not drop a fix unnoticed. Check then
# whether the new JUCE still has the fault, and adapt or remove the diff.

find_package(Python3 COMPONENTS Interpreter REQUIRED)

set(STOMPKIN_JUCE_PATCHES "${CMAKE_CURRENT_LIST_DIR}/juce-patches")

# Writes the JUCE module file `relative_path` with `diff` applied to `destination`.
function(stompkin_patched_juce_file relative_path diff destination)
  get_target_property(modules_dir juce::juce_audio_processors INTERFACE_JUCE_MODULE_PATH)
  set(original "${modules_dir}/${relative_path}")
  if(NOT EXISTS "${original}")
    message(FATAL_ERROR "JUCE patch: ${original} does not exist")
  endif()
  get_filename_component(folder "${destination}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/apply_juce_patch.py"
            "${original}" "${STOMPKIN_JUCE_PATCHES}/${diff}" "${destination}"
    RESULT_VARIABLE result ERROR_VARIABLE message)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "JUCE patch ${diff} does not apply. JUCE has changed; see the diff for what it is for.\n${message}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}" "${STOMPKIN_JUCE_PATCHES}/${diff}")
endfunction()

function(stompkin_patch_vst3_wrapper wrapper_target)
  set(patch_root "${CMAKE_CURRENT_BINARY_DIR}/juce_patches")

  # A header: the copy goes first on the wrapper's include path, which
  # includes it by its module path.
  set(common_header "juce_audio_processors/format_types/juce_VST3Common.h")
  stompkin_patched_juce_file("${common_header}" vst3-mapping-by-reference.diff "${patch_root}/include/${common_header}")
  target_include_directories(${wrapper_target} BEFORE PRIVATE "${patch_root}/include")

  # The wrapper's source, compiled in place of JUCE's. JUCE hands it to the
  # target as a source of the VST3 interface library (a file that only
  # includes the wrapper's source).
  stompkin_patched_juce_file("juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp" vst3-announce-after-set-state.diff
                             "${patch_root}/juce_audio_plugin_client_VST3.cpp")
  get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
  list(FILTER sources EXCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")
  set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${sources}")
  target_sources(${wrapper_target} PRIVATE "${patch_root}/juce_audio_plugin_client_VST3.cpp")
endfunction()
