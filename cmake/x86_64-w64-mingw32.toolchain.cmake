# Cross-compiles the plug-in for 64-bit Windows on a Debian machine with
# MinGW-w64's POSIX-thread compilers (g++-mingw-w64-x86-64-posix; the plain
# names are the win32-thread variant, which lacks std::thread on gcc 12).
# scripts/cross-test.sh win64 installs them, builds the image and codec
# libraries JUCE links (scripts/build-windows-libs.sh) and configures with
# this file:
#
#   cmake -S . -B build-win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.toolchain.cmake \
#         -DSTOMPKIN_WINDOWS_LIBS=<folder the script printed>
#
# JUCE's build-time tools stay native: Debian's JUCE package imports the
# build machine's juceaide. Programs of the project that run while testing
# run under Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_ASM_COMPILER x86_64-w64-mingw32-gcc-posix)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Nothing beside the binaries but Windows' own DLLs: the compiler's runtime
# (libgcc, libstdc++, winpthread) is linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs and the renderer run under Wine when CTest or a build step starts them.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

include(${CMAKE_CURRENT_LIST_DIR}/DebianJuceDir.cmake)
