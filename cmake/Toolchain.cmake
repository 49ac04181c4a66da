# Compiler launcher and optimisation switches shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Paths inside the checkout are hashed relative to the build folder and the
  # folder itself is left out of the hash (sanitizer trees carry line tables),
  # so a fresh clone anywhere, as CI makes, reuses the objects of earlier ones.
  set(stompkin_ccache "${CMAKE_COMMAND};-E;env;CCACHE_BASEDIR=${CMAKE_SOURCE_DIR};CCACHE_NOHASHDIR=1;${CCACHE_PROGRAM}")
  set(CMAKE_C_COMPILER_LAUNCHER "${stompkin_ccache}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${stompkin_ccache}")
endif()

set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ${STOMPKIN_ENABLE_LTO})
