# The factory bank: the files in Factory/ are compiled into the plug-in, which
# writes them into the user's presets folder on its first start.
#
#   include(resources/presets/presets.cmake)
#   target_link_libraries(<plug-in target> PRIVATE StompkinFactoryPresets)
#
# Code reads them through StompkinFactoryPresets::namedResourceList and
# originalFilenames. The files are made from factory-bank.txt by
# make-factory-presets.sh and committed.

file(GLOB STOMPKIN_FACTORY_PRESET_FILES CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/Factory/*.vlp")
list(SORT STOMPKIN_FACTORY_PRESET_FILES)

juce_add_binary_data(StompkinFactoryPresets
    HEADER_NAME StompkinFactoryPresets.h
    NAMESPACE StompkinFactoryPresets
    SOURCES ${STOMPKIN_FACTORY_PRESET_FILES})
# The bank is walked through its lookup table, whose code ends up in the
# plug-in's shared objects.
set_target_properties(StompkinFactoryPresets PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The generator runs the plug-in's own preset writer, so it links the shared
# code the way the unit tests do. It is built with the test suite, which checks
# that the committed files are the ones the table gives.
add_executable(stompkin-factory-presets "${CMAKE_CURRENT_LIST_DIR}/MakeFactoryPresets.cpp")
target_compile_definitions(stompkin-factory-presets PRIVATE $<TARGET_PROPERTY:Stompkin,COMPILE_DEFINITIONS>)
target_link_libraries(stompkin-factory-presets PRIVATE Stompkin)
if(NOT STOMPKIN_BUILD_TESTS)
  set_target_properties(stompkin-factory-presets PROPERTIES EXCLUDE_FROM_ALL ON)
endif()

# The bank in the hosts' own preset formats (LV2 presets in the bundle,
# .vstpreset files), written after each build of the plug-in's bundles; see
# src/CMakeLists.txt. It reads the bank compiled into the shared code.
add_executable(stompkin-host-presets "${CMAKE_CURRENT_LIST_DIR}/MakeHostPresets.cpp")
target_compile_definitions(stompkin-host-presets PRIVATE $<TARGET_PROPERTY:Stompkin,COMPILE_DEFINITIONS>)
target_link_libraries(stompkin-host-presets PRIVATE Stompkin)
