# The LV2 client of JUCE 7.0.5 keeps its parameter values from the host, and
# the Turtle it generates does not validate.
#
# Values. The client publishes a parameter on the notify port (as patch:Set)
# only when the parameter changes while the host runs the plug-in, and it does
# not answer a host's patch:Get. A host that asks for the values (Ardour does
# when it inserts the plug-in and after it restores a session) never hears
# them, and shows every property control at 0. The patch makes the client:
#   - answer patch:Get with patch:Set on the notify port: every parameter, or
#     the one the message names;
#   - publish every value once after instantiation, after activation and after
#     a state restore (a preset or a session), changed or not.
# Publication reuses the client's own path: the parameter is flagged in the
# cache the client already walks after each run, so nothing allocates on the
# audio thread and the messages are the ones it sends for changed values.
#
# Turtle. lv2_validate reports errors in the files the client writes into the
# bundle; the patch corrects the generator:
#   - the plug-in carries doap:maintainer and doap:release, which belong to a
#     doap:Project: the plug-in is declared one as well;
#   - lv2:portProperty (enumeration, toggled) is written for parameters, which
#     are no ports: left out, the scale points stay;
#   - the UI lists ui:noUserResize as extension data (it is a feature) and
#     opts:interface as a feature (it is extension data): both left out there;
#   - the program preset's state uses the client's ":Program" property without
#     defining it: the manifest defines it with a label.
#
# Everything else in the copy is Debian's file as it is. Only the LV2 wrapper
# target compiles the copy; the hosting library and the other formats keep
# Debian's sources.
#
# Configuration stops when a pattern below is not found exactly once: a JUCE
# update that changes the client must not drop a fix unnoticed. Check then
# whether the new JUCE still needs it, and adapt or remove the substitution.

# Each substitution pairs a piece of the client's text with what the copy says
# instead. Line ends are compared as "\n".
set(_lv2_patterns)
function(_stompkin_lv2_substitution pattern replacement)
  list(LENGTH _lv2_patterns count)
  set(_lv2_pattern_${count} "${pattern}" PARENT_SCOPE)
  set(_lv2_replacement_${count} "${replacement}" PARENT_SCOPE)
  list(APPEND _lv2_patterns ${count})
  set(_lv2_patterns "${_lv2_patterns}" PARENT_SCOPE)
endfunction()

# Values: the parameter storage can flag values for publication.
_stompkin_lv2_substitution([==[
    struct Options
    {
        bool parameterValue, gestureBegin, gestureEnd;
    };
]==] [==[
    // Stompkin patch: flags values for publication after the next run, as if they had changed.
    void publishValue (LV2_URID urid) noexcept
    {
        const auto it = uridToIndexMap.find (urid);

        if (it != uridToIndexMap.end())
            stateCache.setBits (it->second, newClientValue);
    }

    void publishAllValues() noexcept
    {
        for (size_t index = 0; index < indexToUridMap.size(); ++index)
            stateCache.setBits (index, newClientValue);
    }

    struct Options
    {
        bool parameterValue, gestureBegin, gestureEnd;
    };
]==])

# Values: a patch:Get in the input sequence is answered in the same run.
_stompkin_lv2_substitution([==[
            patchSetHelper.processPatchSet (event, Callback { *this });
]==] [==[
            patchSetHelper.processPatchSet (event, Callback { *this });
            publishRequestedValues (event); // Stompkin patch
]==])

_stompkin_lv2_substitution([==[
    LV2_URID map (StringRef uri) const { return mapFeature.map (mapFeature.handle, uri); }
]==] [==[
    // Stompkin patch: a patch:Get for the plug-in names one parameter, or none for all of them.
    void publishRequestedValues (const LV2_Atom_Event* event) noexcept
    {
        if (event->body.type != mLV2_ATOM__Object && event->body.type != mLV2_ATOM__Blank)
            return;

        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

        if (object->body.otype != mLV2_PATCH__Get)
            return;

        const LV2_Atom* subject  = nullptr;
        const LV2_Atom* property = nullptr;

        LV2_Atom_Object_Query query[] { { mLV2_PATCH__subject,  &subject },
                                        { mLV2_PATCH__property, &property },
                                        LV2_ATOM_OBJECT_QUERY_END };

        lv2_atom_object_query (object, query);

        if (! patchSetHelper.isPlugin (subject))
            return;

        if (property == nullptr)
            parameters.publishAllValues();
        else if (property->type == mLV2_ATOM__URID)
            parameters.publishValue (reinterpret_cast<const LV2_Atom_URID*> (property)->body);
    }

    LV2_URID map (StringRef uri) const { return mapFeature.map (mapFeature.handle, uri); }
]==])

_stompkin_lv2_substitution([==[
    X (LV2_PATCH__Set)
]==] [==[
    X (LV2_PATCH__Set)
    X (LV2_PATCH__Get)
    X (LV2_PATCH__subject)
    X (LV2_PATCH__property)
    X (LV2_ATOM__Object)
    X (LV2_ATOM__Blank)
    X (LV2_ATOM__URID)
]==])

# Values: published after instantiation and activation, unasked.
_stompkin_lv2_substitution([==[
        prepare (sampleRate, (int) maxBlockSize);
    }
]==] [==[
        prepare (sampleRate, (int) maxBlockSize);
        parameters.publishAllValues(); // Stompkin patch
    }
]==])

_stompkin_lv2_substitution([==[
    void activate() {}
]==] [==[
    void activate() { parameters.publishAllValues(); } // Stompkin patch
]==])

# Values: published after a state restore, whether a program or a full state.
_stompkin_lv2_substitution([==[
            processor->setCurrentProgram (programIndex);
            return LV2_STATE_SUCCESS;
]==] [==[
            processor->setCurrentProgram (programIndex);
            parameters.publishAllValues(); // Stompkin patch
            return LV2_STATE_SUCCESS;
]==])

_stompkin_lv2_substitution([==[
        processor->setStateInformation (block.getData(), (int) block.getSize());

        return LV2_STATE_SUCCESS;
]==] [==[
        processor->setStateInformation (block.getData(), (int) block.getSize());
        parameters.publishAllValues(); // Stompkin patch

        return LV2_STATE_SUCCESS;
]==])

# Turtle: the plug-in is a doap:Project, the domain of its maintainer and release.
_stompkin_lv2_substitution([==[
              "lv2:Plugin"
             #endif
              " ;\n"
]==] [==[
              "lv2:Plugin"
             #endif
              " , doap:Project ;\n" // Stompkin patch
]==])

# Turtle: no port properties on parameters.
_stompkin_lv2_substitution([==[
                      "\tlv2:portProperty lv2:enumeration " << (param.isBoolean() ? ", lv2:toggled " : "") << ";\n"
]==] "")

# Turtle: the UI's extension data and optional features, each of its own kind.
_stompkin_lv2_substitution([==[
              "\t\topts:interface ,\n"
              "\t\tui:noUserResize ,\n" // resize and noUserResize are always present in the extension data array
              "\t\tui:resize ;\n"
]==] [==[
              "\t\topts:interface ,\n"
              "\t\tui:resize ;\n" // Stompkin patch: noUserResize is a feature, not extension data
]==])

_stompkin_lv2_substitution([==[
              "\t\t" << resizeFeatureString << " ,\n"
              "\t\topts:interface ,\n"
              "\t\topts:options ;\n\n"
]==] [==[
              "\t\t" << resizeFeatureString << " ,\n"
              "\t\topts:options ;\n\n" // Stompkin patch: opts:interface is extension data, not a feature
]==])

# Turtle: the program property that the program preset's state uses is defined.
_stompkin_lv2_substitution([==[
              "\trdfs:seeAlso <dsp.ttl> .\n";
]==] [==[
              "\trdfs:seeAlso <dsp.ttl> .\n"
              "\n" // Stompkin patch: the property the program presets' state uses
              "<" << JucePluginLV2UriProgram << ">\n"
              "\ta <http://www.w3.org/1999/02/22-rdf-syntax-ns#Property> ;\n"
              "\trdfs:label \"program\" ;\n"
              "\trdfs:comment \"Index of the program a preset selects.\" .\n\n";
]==])

function(stompkin_patch_lv2_client wrapper_target)
  get_target_property(modules_dir juce::juce_audio_processors INTERFACE_JUCE_MODULE_PATH)
  set(original "${modules_dir}/juce_audio_plugin_client/LV2/juce_LV2_Client.cpp")

  if(NOT EXISTS "${original}")
    message(FATAL_ERROR "LV2 client patch: ${original} does not exist")
  endif()

  file(READ "${original}" content)
  string(REPLACE "\r\n" "\n" content "${content}")

  foreach(index IN LISTS _lv2_patterns)
    set(pattern "${_lv2_pattern_${index}}")
    string(FIND "${content}" "${pattern}" first)
    string(FIND "${content}" "${pattern}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
      message(FATAL_ERROR "LV2 client patch: this text is not found exactly once in ${original}:\n"
                          "${pattern}\n"
                          "JUCE has changed; see cmake/Lv2ClientPatch.cmake for what the patch is for.")
    endif()
    string(REPLACE "${pattern}" "${_lv2_replacement_${index}}" content "${content}")
  endforeach()

  # Written through configure_file so an unchanged copy keeps its time stamp
  # and a re-configuration does not rebuild the wrapper.
  set(patch_root "${CMAKE_CURRENT_BINARY_DIR}/lv2_client_patch")
  file(WRITE "${patch_root}/juce_LV2_Client.cpp.in" "${content}")
  configure_file("${patch_root}/juce_LV2_Client.cpp.in" "${patch_root}/juce_audio_plugin_client_LV2.cpp" COPYONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}")

  # JUCE hands the client to the wrapper target as a source of its LV2
  # interface library; the wrapper compiles the copy in its place.
  get_target_property(sources juce_audio_plugin_client_LV2 INTERFACE_SOURCES)
  list(FILTER sources EXCLUDE REGEX "/juce_audio_plugin_client_LV2\\.cpp$")
  set_target_properties(juce_audio_plugin_client_LV2 PROPERTIES INTERFACE_SOURCES "${sources}")
  target_sources(${wrapper_target} PRIVATE "${patch_root}/juce_audio_plugin_client_LV2.cpp")
endfunction()
