# Pictures, logo and fonts embedded in the plug-in.
#
#   include(resources/resources.cmake)
#   target_link_libraries(<plug-in target> PRIVATE StompkinBinaryData)
#
# Code includes "StompkinBinaryData.h" and reads e.g.
# StompkinBinaryData::background_png / StompkinBinaryData::background_pngSize.
# The files are produced by artwork/generate.py and committed, so the build
# never runs the renderer. Every picture comes at the design size and at twice
# that (*_2x); the knobs' film strips come as frame packs (*.frames), the
# frames of the committed strips each encoded on its own, so the plug-in
# decodes only the frames it draws.

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/EmbeddedFiles.cmake)

stompkin_add_embedded_files(StompkinBinaryData
    HEADER_NAME StompkinBinaryData.h
    NAMESPACE StompkinBinaryData
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/images/background.png
        ${CMAKE_CURRENT_LIST_DIR}/images/background_2x.jpg
        ${CMAKE_CURRENT_LIST_DIR}/images/pedal_body.png
        ${CMAKE_CURRENT_LIST_DIR}/images/pedal_body_2x.png
        ${CMAKE_CURRENT_LIST_DIR}/images/knob_drive.frames
        ${CMAKE_CURRENT_LIST_DIR}/images/knob_drive_2x.frames
        ${CMAKE_CURRENT_LIST_DIR}/images/knob_level.frames
        ${CMAKE_CURRENT_LIST_DIR}/images/knob_level_2x.frames
        ${CMAKE_CURRENT_LIST_DIR}/images/knob_tone.frames
        ${CMAKE_CURRENT_LIST_DIR}/images/knob_tone_2x.frames
        ${CMAKE_CURRENT_LIST_DIR}/images/lamp.png
        ${CMAKE_CURRENT_LIST_DIR}/images/lamp_2x.png
        ${CMAKE_CURRENT_LIST_DIR}/images/footswitch_normal.png
        ${CMAKE_CURRENT_LIST_DIR}/images/footswitch_normal_2x.png
        ${CMAKE_CURRENT_LIST_DIR}/images/footswitch_pressed.png
        ${CMAKE_CURRENT_LIST_DIR}/images/footswitch_pressed_2x.png
        ${CMAKE_CURRENT_LIST_DIR}/images/velmora_logo.png
        ${CMAKE_CURRENT_LIST_DIR}/images/velmora_logo_2x.png
        ${CMAKE_CURRENT_LIST_DIR}/images/velmora_logo.svg
        ${CMAKE_CURRENT_LIST_DIR}/fonts/Lato-Regular.ttf
        ${CMAKE_CURRENT_LIST_DIR}/fonts/Lato-Bold.ttf
        ${CMAKE_CURRENT_LIST_DIR}/fonts/fontawesome-webfont.ttf)
