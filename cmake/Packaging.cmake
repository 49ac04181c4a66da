# Installation layout and packages for Linux: what `cmake --install` puts
# where, and the Debian package CPack makes from it (scripts/package.sh).
#
#   the plug-in's items      at their places below /usr, as resources/packaging/formats.txt lists them
#                            (/usr/lib/vst3, /usr/lib/lv2, the VST3 presets, /usr/bin/stompkin)
#   /usr/bin/stompkin-render the renderer
#   the Standalone's desktop entry and icons, manual pages, copyright, changelog
#
# Hosts look in /usr/lib/vst3 and /usr/lib/lv2 by default, so nothing needs
# to be configured after installing.

if(APPLE OR WIN32 OR NOT TARGET stompkin-render)
  return()
endif()

set(stompkin_packaging "${PROJECT_SOURCE_DIR}/resources/packaging")
set(stompkin_artefacts "$<TARGET_FILE_DIR:Stompkin_Standalone>/..")

# The items of resources/packaging/formats.txt, each at its place below /usr.
set(stompkin_strip_globs)
foreach(entry IN LISTS STOMPKIN_LAYOUT_ITEMS)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 1 kind)
  list(GET fields 2 item)
  list(GET fields 4 place)
  get_filename_component(place_folder "${place}" DIRECTORY)
  get_filename_component(place_name "${place}" NAME)
  if(kind STREQUAL "bundle")
    get_filename_component(item_name "${item}" NAME)
    if(NOT item_name STREQUAL place_name)
      message(FATAL_ERROR "formats.txt: a bundle keeps its name below /usr (${item} -> ${place})")
    endif()
    install(DIRECTORY "${stompkin_artefacts}/${item}" DESTINATION "${place_folder}" USE_SOURCE_PERMISSIONS)
    list(APPEND stompkin_strip_globs "\${root}/${place}/*.so")
  elseif(kind STREQUAL "files")
    install(DIRECTORY "${stompkin_artefacts}/${item}/" DESTINATION "${place}")
  elseif(kind STREQUAL "program")
    install(PROGRAMS "${stompkin_artefacts}/${item}" DESTINATION "${place_folder}" RENAME "${place_name}")
    list(APPEND stompkin_strip_globs "\${root}/${place}")
  else()
    message(FATAL_ERROR "formats.txt: unknown kind ${kind}")
  endif()
endforeach()
install(TARGETS stompkin-render RUNTIME DESTINATION bin)
# install(TARGETS) strips on request; the bundles and the programs are
# copied as files, so strip those here, as packages want them.
string(REPLACE ";" "\" \"" stompkin_strip_list "${stompkin_strip_globs}")
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(GLOB_RECURSE objects \"${stompkin_strip_list}\")
    foreach(object \${objects})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note \"\${object}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(FILES "${stompkin_packaging}/stompkin.desktop" DESTINATION share/applications)
foreach(size 48 128 256)
  install(FILES "${stompkin_packaging}/icons/stompkin-${size}.png"
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME stompkin.png)
endforeach()
install(FILES "${stompkin_packaging}/copyright" DESTINATION share/doc/stompkin)

# Debian wants manual pages and the changelog compressed, reproducibly (-n).
find_program(STOMPKIN_GZIP gzip REQUIRED)
set(stompkin_compressed "${CMAKE_CURRENT_BINARY_DIR}/packaging")
foreach(source stompkin.1 stompkin-render.1 changelog)
  add_custom_command(OUTPUT "${stompkin_compressed}/${source}.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${stompkin_compressed}"
    COMMAND ${STOMPKIN_GZIP} -9n -c "${stompkin_packaging}/${source}" > "${stompkin_compressed}/${source}.gz"
    DEPENDS "${stompkin_packaging}/${source}" VERBATIM)
  list(APPEND stompkin_compressed_files "${stompkin_compressed}/${source}.gz")
endforeach()
add_custom_target(stompkin_package_docs ALL DEPENDS ${stompkin_compressed_files})
install(FILES "${stompkin_compressed}/stompkin.1.gz" "${stompkin_compressed}/stompkin-render.1.gz"
        DESTINATION share/man/man1)
install(FILES "${stompkin_compressed}/changelog.gz" DESTINATION share/doc/stompkin)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stompkin)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Velmora <support@velmora.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The target's architecture, not the building machine's (a cross build).
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmora.example/")
# Depends is what the binaries link, as dpkg-shlibdeps finds it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vintage analog distortion pedal for electric guitar (VST3, LV2, standalone)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Stompkin models a vintage distortion pedal sample by sample: filter
networks, two diode clippers and an output lowpass, with a 4x oversampled
HQ mode, a keyed noise gate, presets and a resizable editor.

This package holds the VST3 and LV2 plug-ins (with the factory presets in
the hosts' preset menus), the pedal as a standalone program, and
stompkin-render, which renders audio files through the plug-in.")
include(CPack)
