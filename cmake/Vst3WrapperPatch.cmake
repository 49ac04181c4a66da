# The VST3 wrapper of JUCE 7.0.5 has two faults that hosts meet; our VST3 is
# built against copies of the two JUCE files involved, each with the smallest
# change that removes the fault. Nothing else in the copies differs, and
# nothing but the VST3 wrapper target sees them (the hosting library keeps
# Debian's files).
#
# 1. It allocates on the audio thread. For every process call,
#    ClientBufferMapperData::setUpInputChannels (in
#    juce_audio_processors/format_types/juce_VST3Common.h, which only the
#    plug-in side's VST3 wrapper includes) copies each bus's channel mapping:
#
#        const auto mapping = map[busIndex];
#
#    The mapping holds a std::vector<int>, so every block allocates and frees
#    it: a real-time fault that hosts and validators report. Later JUCE
#    releases take the mapping by reference, and so does the copy.
#
# 2. It calls the host back from inside IEditController::setComponentState
#    (juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp): after copying the
#    restored values it calls restartComponent (kParamValuesChanged) on the
#    same thread, before returning. Ardour 7 holds its non-recursive process
#    lock around setComponentState when it loads a preset, and its
#    restartComponent takes that lock again: the thread waits on itself and
#    Ardour freezes on every preset from its menu. In the copy the controller
#    posts the announcement to the message thread instead, so the host hears
#    it after setComponentState has returned and it has let go of its lock.
#    The values themselves are in place before setComponentState returns, as
#    before, for hosts that read them right away.
#
#    The wrapper's source includes its helpers by relative paths
#    ("../utility/..."); the copy names them by their module paths instead,
#    so it compiles from the build tree.
#
# Configuration stops when a pattern below is not found exactly once: a JUCE
# update that changes these files must not drop a fix unnoticed. Check then
# whether the new JUCE still has the fault, and adapt or remove the change.

# Replaces pattern by replacement in the text held by content_var; stops the
# configuration unless the pattern is found exactly once in original's text.
function(_stompkin_substitute content_var original pattern replacement)
  set(content "${${content_var}}")
  string(FIND "${content}" "${pattern}" first)
  string(FIND "${content}" "${pattern}" final REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL final)
    message(FATAL_ERROR "VST3 wrapper patch: this text is not found exactly once in ${original}:\n"
                        "${pattern}\n"
                        "JUCE has changed; see cmake/Vst3WrapperPatch.cmake for what the patch is for.")
  endif()
  string(REPLACE "${pattern}" "${replacement}" content "${content}")
  set(${content_var} "${content}" PARENT_SCOPE)
endfunction()

function(_stompkin_read_juce_file content_var original)
  if(NOT EXISTS "${original}")
    message(FATAL_ERROR "VST3 wrapper patch: ${original} does not exist")
  endif()
  file(READ "${original}" content)
  string(REPLACE "\r\n" "\n" content "${content}")
  set(${content_var} "${content}" PARENT_SCOPE)
endfunction()

# Written through configure_file so an unchanged copy keeps its time stamp
# and a re-configuration does not rebuild the wrapper.
function(_stompkin_write_copy text destination original)
  file(WRITE "${destination}.in" "${text}")
  configure_file("${destination}.in" "${destination}" COPYONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}")
endfunction()

# Fault 2: the announcement of restored values leaves setComponentState.
set(_vst3_announce_pattern [==[
        if (auto* handler = getComponentHandler())
            handler->restartComponent (Vst::kParamValuesChanged);

        return Vst::EditController::setComponentState (stream);
]==])
set(_vst3_announce_replacement [==[
        // Stompkin patch: a host may hold a lock here that its restartComponent
        // takes again (Ardour does), so the values are announced from the
        // message thread once this call has returned.
        restoredValuesAnnouncer.triggerAsyncUpdate();

        return Vst::EditController::setComponentState (stream);
]==])
set(_vst3_announcer_pattern [==[
    ComponentRestarter componentRestarter { *this };
]==])
set(_vst3_announcer_replacement [==[
    ComponentRestarter componentRestarter { *this };

    // Stompkin patch: announces restored values after setComponentState has returned.
    struct RestoredValuesAnnouncer : public AsyncUpdater
    {
        explicit RestoredValuesAnnouncer (JuceVST3EditController& c) : controller (c) {}
        ~RestoredValuesAnnouncer() override { cancelPendingUpdate(); }

        void handleAsyncUpdate() override
        {
            if (auto* handler = controller.getComponentHandler())
                handler->restartComponent (Vst::kParamValuesChanged);
        }

        JuceVST3EditController& controller;
    };

    RestoredValuesAnnouncer restoredValuesAnnouncer { *this };
]==])

function(stompkin_patch_vst3_wrapper wrapper_target)
  get_target_property(modules_dir juce::juce_audio_processors INTERFACE_JUCE_MODULE_PATH)
  set(patch_root "${CMAKE_CURRENT_BINARY_DIR}/vst3_wrapper_patch")

  # Fault 1: a header, replaced by a copy placed first on the wrapper's
  # include path (the wrapper includes it by its module path).
  set(common_header "juce_audio_processors/format_types/juce_VST3Common.h")
  _stompkin_read_juce_file(common_text "${modules_dir}/${common_header}")
  _stompkin_substitute(common_text "${common_header}"
    "const auto mapping = map[busIndex];" "const auto& mapping = map[busIndex];")
  _stompkin_write_copy("${common_text}" "${patch_root}/include/${common_header}" "${modules_dir}/${common_header}")
  target_include_directories(${wrapper_target} BEFORE PRIVATE "${patch_root}/include")

  # Fault 2: the wrapper's source, compiled in place of JUCE's.
  set(wrapper_source "${modules_dir}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp")
  _stompkin_read_juce_file(wrapper_text "${wrapper_source}")
  _stompkin_substitute(wrapper_text "${wrapper_source}" "${_vst3_announce_pattern}" "${_vst3_announce_replacement}")
  _stompkin_substitute(wrapper_text "${wrapper_source}" "${_vst3_announcer_pattern}" "${_vst3_announcer_replacement}")
  string(REGEX MATCHALL "#include \"\\.\\./utility/" relative_includes "${wrapper_text}")
  list(LENGTH relative_includes relative_count)
  if(NOT relative_count EQUAL 5)
    message(FATAL_ERROR "VST3 wrapper patch: expected 5 relative includes in ${wrapper_source}, found ${relative_count}; "
                        "JUCE has changed; see cmake/Vst3WrapperPatch.cmake.")
  endif()
  string(REGEX REPLACE "#include \"\\.\\./utility/([A-Za-z_]+\\.h)\"" "#include <juce_audio_plugin_client/utility/\\1>"
         wrapper_text "${wrapper_text}")
  _stompkin_write_copy("${wrapper_text}" "${patch_root}/juce_audio_plugin_client_VST3.cpp" "${wrapper_source}")

  # JUCE hands its wrapper to the target as a source of the VST3 interface
  # library (a file that only includes the wrapper's source); the target
  # compiles the copy in its place.
  get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
  list(FILTER sources EXCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")
  set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${sources}")
  target_sources(${wrapper_target} PRIVATE "${patch_root}/juce_audio_plugin_client_VST3.cpp")
endfunction()
