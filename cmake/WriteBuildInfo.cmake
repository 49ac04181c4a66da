# Run at every build (cmake -P): writes the build's identity into OUTPUT, the
# About box's "b<commits>.<revision>", taken from git when the sources are a
# checkout, and the version alone when they are not (a tarball). The file is
# rewritten only when its text changes, so an unchanged revision rebuilds
# nothing.
#   -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=...
set(build_id "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-list --count HEAD
                  OUTPUT_VARIABLE commits OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE count_failed ERROR_QUIET)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=7 HEAD
                  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE revision_failed ERROR_QUIET)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                  OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT count_failed AND NOT revision_failed AND commits MATCHES "^[0-9]+$")
    set(padding "")
    string(LENGTH "${commits}" digits)
    if(digits LESS 4)
      math(EXPR pad "4 - ${digits}")
      string(REPEAT "0" ${pad} padding)
    endif()
    set(build_id "b${padding}${commits}.${revision}")
    if(NOT changes STREQUAL "")
      string(APPEND build_id "+changes")
    endif()
  endif()
endif()

set(text "// Written by cmake/WriteBuildInfo.cmake at build time.\n#define STOMPKIN_BUILD_ID \"${build_id}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
