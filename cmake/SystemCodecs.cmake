# Debian's JUCE decodes FLAC and Ogg Vorbis with the system libraries but does
# not link them itself; every target that links juce_audio_formats needs these.
find_package(PkgConfig REQUIRED)
pkg_check_modules(STOMPKIN_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisfile vorbisenc ogg)

# JUCE settings shared by the plug-in and the hosting library.
set(STOMPKIN_COMMON_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1)
