# Debian's JUCE CMake package is architecture-independent but installed under
# the build machine's multiarch folder (it imports the native juceaide from
# there): cross toolchain files point JUCE_DIR at it.
if(NOT JUCE_DIR)
  execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                  OUTPUT_VARIABLE stompkin_build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(GLOB stompkin_juce_config_dirs "/usr/lib/${stompkin_build_multiarch}/cmake/JUCE-*")
  list(GET stompkin_juce_config_dirs 0 stompkin_juce_config_dir)
  set(JUCE_DIR "${stompkin_juce_config_dir}" CACHE PATH "Debian's JUCE CMake package")
endif()
