# Compiler launcher and optimisation switches shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Paths inside the checkout are hashed relative to the build folder and the
  # folder itself is left out of the hash (sanitizer trees carry line tables),
  # so a fresh clone anywhere, as CI makes, reuses the objects of earlier ones.
  # The sloppiness lets it cache the sources that use precompiled headers.
  set(stompkin_ccache "${CMAKE_COMMAND};-E;env;CCACHE_BASEDIR=${CMAKE_SOURCE_DIR};CCACHE_NOHASHDIR=1"
                      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${CCACHE_PROGRAM}")
  set(CMAKE_C_COMPILER_LAUNCHER "${stompkin_ccache}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${stompkin_ccache}")
endif()

set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ${STOMPKIN_ENABLE_LTO})

# The sound is the same on every processor only if every compiler rounds as
# baseline x86-64 does, which has no fused multiply-add instruction to
# contract a * b + c into. GCC and Clang contract by default wherever the
# target has one (64-bit ARM, and the arm64 half of a universal macOS
# binary), which would change the rounding in JUCE's filter design, its
# parameter ranges and the processor's gain stages; so there, nothing is
# contracted. (On x86-64 the flag would change nothing: only the explicitly
# flagged AVX2 builds could fuse, and they are compiled without contraction.)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   AND (NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" OR CMAKE_OSX_ARCHITECTURES))
  add_compile_options(-ffp-contract=off)
endif()
