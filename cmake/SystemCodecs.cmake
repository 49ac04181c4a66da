# Debian's JUCE decodes FLAC and Ogg Vorbis, and reads PNG and JPEG images,
# with the system libraries instead of its own copies; every target that
# links its modules needs them. On Linux JUCE links the image libraries
# itself; the codecs are ours to link.
#
# A Windows build takes all of them, and zlib, as static libraries from the
# folder scripts/build-windows-libs.sh prints (STOMPKIN_WINDOWS_LIBS), found
# through their pkg-config files with their own dependencies.
find_package(PkgConfig REQUIRED)

if(WIN32)
  set(STOMPKIN_WINDOWS_LIBS "" CACHE PATH "Static Windows libraries (scripts/build-windows-libs.sh)")
  if(NOT EXISTS "${STOMPKIN_WINDOWS_LIBS}/lib/pkgconfig")
    message(FATAL_ERROR "Set STOMPKIN_WINDOWS_LIBS to the folder scripts/build-windows-libs.sh prints")
  endif()
  list(PREPEND CMAKE_FIND_ROOT_PATH "${STOMPKIN_WINDOWS_LIBS}")
  list(TRANSFORM CMAKE_FIND_ROOT_PATH APPEND "/lib/pkgconfig" OUTPUT_VARIABLE stompkin_pkgconfig_dirs)
  list(JOIN stompkin_pkgconfig_dirs ":" stompkin_pkgconfig_dirs)
  set(ENV{PKG_CONFIG_LIBDIR} "${stompkin_pkgconfig_dirs}") # never the build machine's libraries
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  set(PKG_CONFIG_ARGN --static)
  pkg_check_modules(STOMPKIN_CODECS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg libpng libjpeg zlib)
  # The libraries are static: their headers must not ask for DLL imports.
  target_compile_definitions(PkgConfig::STOMPKIN_CODECS INTERFACE FLAC__NO_DLL)
else()
  pkg_check_modules(STOMPKIN_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisfile vorbisenc ogg)
endif()

# JUCE settings shared by the plug-in and the hosting library.
set(STOMPKIN_COMMON_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1)
