# Sanitizer builds of the test programs.
#
#   -DSTOMPKIN_SANITIZE=address,undefined   unit tests and the libFuzzer targets
#   -DSTOMPKIN_SANITIZE=thread              the threading tests
#
# Such a tree is for finding faults, not for shipping: it builds the test
# programs only (no plug-in bundles, tools or benchmarks) and needs clang,
# because the fuzz targets link libFuzzer, which only clang provides.
# scripts/sanitize.sh configures and runs both trees.

set(STOMPKIN_SANITIZE "" CACHE STRING
  "Build the test programs with these clang sanitizers: address,undefined or thread")

if(NOT STOMPKIN_SANITIZE)
  set(STOMPKIN_BUILD_FUZZERS OFF)
  return()
endif()

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "STOMPKIN_SANITIZE needs clang (for example -DCMAKE_CXX_COMPILER=clang++-14 "
                      "-DCMAKE_C_COMPILER=clang-14): the fuzz targets link clang's libFuzzer")
endif()

string(REPLACE "," ";" stompkin_sanitizers "${STOMPKIN_SANITIZE}")
if("thread" IN_LIST stompkin_sanitizers AND "address" IN_LIST stompkin_sanitizers)
  message(FATAL_ERROR "ThreadSanitizer and AddressSanitizer cannot share a build: configure two trees")
endif()

# Every finding stops the program, so a test or a fuzz run fails on the first
# report instead of printing it and carrying on.
add_compile_options(-fsanitize=${STOMPKIN_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=${STOMPKIN_SANITIZE})

# The address tree also carries libFuzzer's coverage instrumentation, so the
# fuzz targets link against the same shared code the unit tests use and the
# whole plug-in is compiled once for both.
if("address" IN_LIST stompkin_sanitizers)
  add_compile_options(-fsanitize=fuzzer-no-link)
  set(STOMPKIN_BUILD_FUZZERS ON)
else()
  set(STOMPKIN_BUILD_FUZZERS OFF)
endif()

# Reports need file and line; full optimisation only slows the build down
# and folds away the frames a report should show.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  message(WARNING "STOMPKIN_SANITIZE with a Release build compiles JUCE at -O3; RelWithDebInfo builds faster")
endif()

set(STOMPKIN_BUILD_TOOLS OFF CACHE BOOL "" FORCE)
set(STOMPKIN_BUILD_BENCHMARKS OFF CACHE BOOL "" FORCE)

# Called once the plug-in's targets exist.
function(stompkin_finish_sanitizer_build)
  # The format wrappers and the preset generators stay out of "all", so a
  # plain build of a sanitizer tree makes only test programs.
  foreach(target Stompkin_VST3 Stompkin_LV2 Stompkin_AU Stompkin_Standalone Stompkin_All
                 stompkin-factory-presets stompkin-host-presets)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()

  # Two habits of JUCE 7.0.5's core module are not checked there: its number
  # readers (the JSON parser's integers, the exponent of
  # String::getDoubleValue) accumulate digits in a signed int that overflows
  # on absurdly long numbers, and MemoryBlock copies an empty block with
  # memcpy (nullptr, nullptr, 0). Both are the framework's own code and do
  # what is meant on every compiler we build with; checked, they would stop
  # the fuzz targets on every long number and any test copying an empty
  # block. Everything else, and all of the plug-in's own code, keeps the
  # full set of checks.
  if("undefined" IN_LIST stompkin_sanitizers)
    set_property(SOURCE "${JUCE_MODULES_DIR}/juce_core/juce_core.cpp"
      TARGET_DIRECTORY stompkin_juce APPEND
      PROPERTY COMPILE_OPTIONS "-fno-sanitize=signed-integer-overflow,nonnull-attribute")
  endif()

  # JUCE's modules are a dozen huge unity files that dominate a cold build of
  # the tree; unoptimised they compile about 2.5 times faster (gui_basics:
  # 65 s instead of 160 s under ASan) and stay fully instrumented, so reports
  # and fuzzing coverage inside them are unchanged. The plug-in's own code
  # keeps -O1.
  file(GLOB juce_module_sources "${JUCE_MODULES_DIR}/juce_*/juce_*.cpp")
  set_property(SOURCE ${juce_module_sources} TARGET_DIRECTORY stompkin_juce APPEND
    PROPERTY COMPILE_OPTIONS "-O0")
endfunction()
