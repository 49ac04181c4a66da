# Cross-compiles the plug-in for 64-bit ARM Linux on a Debian machine of
# another architecture, with Debian's cross toolchain (g++-aarch64-linux-gnu)
# and the arm64 multiarch -dev packages the plug-in links
# (scripts/cross-test.sh aarch64 installs both and configures with this file):
#
#   cmake -S . -B build-aarch64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.toolchain.cmake
#
# JUCE's build-time tools stay native: Debian's JUCE package names its
# juceaide by the build machine's path. Programs of the project that run
# while building (JUCE's LV2 manifest helper) or testing run under qemu-user.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Debian's cross compiler already looks in the arm64 multiarch folders
# (/usr/include/aarch64-linux-gnu, /usr/lib/aarch64-linux-gnu), so there is no
# separate sysroot; pkg-config must report the arm64 libraries, not the
# build machine's.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for the arm64 libraries")

include(${CMAKE_CURRENT_LIST_DIR}/DebianJuceDir.cmake)

# The target's programs run under user-mode emulation, with the arm64 C
# library of the cross toolchain as their root: JUCE's LV2 manifest helper
# while building, the test programs (and their discovery) under ctest.
# The library path keeps them on that C library: the arm64 -dev packages
# bring Debian's multiarch libc6:arm64 too, which the loader's cache would
# otherwise pick; a loader from one glibc build with the C library of
# another hangs in the first pthread_create.
find_program(STOMPKIN_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${STOMPKIN_QEMU_AARCH64};-L;/usr/aarch64-linux-gnu;-E;LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib")
