# Pictures, logo and fonts compiled into the plug-in as byte arrays.
#
#   include(resources/resources.cmake)
#   target_link_libraries(<plug-in target> PRIVATE StompkinBinaryData)
#
# Code includes "StompkinBinaryData.h" and reads e.g.
# StompkinBinaryData::background_png / StompkinBinaryData::background_pngSize.
# The files are produced by artwork/generate.py and committed, so the build
# never runs the renderer.

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/EmbeddedFiles.cmake)

stompkin_add_embedded_files(StompkinBinaryData
    HEADER_NAME StompkinBinaryData.h
    NAMESPACE StompkinBinaryData
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/images/background.png
        ${CMAKE_CURRENT_LIST_DIR}/images/pedal_body.png
        ${CMAKE_CURRENT_LIST_DIR}/images/knob_drive.png
        ${CMAKE_CURRENT_LIST_DIR}/images/knob_level.png
        ${CMAKE_CURRENT_LIST_DIR}/images/knob_tone.png
        ${CMAKE_CURRENT_LIST_DIR}/images/lamp.png
        ${CMAKE_CURRENT_LIST_DIR}/images/footswitch_normal.png
        ${CMAKE_CURRENT_LIST_DIR}/images/footswitch_pressed.png
        ${CMAKE_CURRENT_LIST_DIR}/images/velmora_logo.png
        ${CMAKE_CURRENT_LIST_DIR}/images/velmora_logo.svg
        ${CMAKE_CURRENT_LIST_DIR}/fonts/Lato-Regular.ttf
        ${CMAKE_CURRENT_LIST_DIR}/fonts/Lato-Bold.ttf
        ${CMAKE_CURRENT_LIST_DIR}/fonts/fontawesome-webfont.ttf)
