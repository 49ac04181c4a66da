# What the plug-in is built as and installs, read from the one list of it,
# resources/packaging/formats.txt (see there):
#   STOMPKIN_LAYOUT_FORMATS  the plug-in formats, in the list's order
#   STOMPKIN_LAYOUT_ITEMS    one entry per item: "format|kind|item|user place|system place"

file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../resources/packaging/formats.txt" _stompkin_layout_lines REGEX "^[A-Za-z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/../resources/packaging/formats.txt")

set(STOMPKIN_LAYOUT_FORMATS)
set(STOMPKIN_LAYOUT_ITEMS)
foreach(_line IN LISTS _stompkin_layout_lines)
  string(REGEX REPLACE "[ \t]+" ";" _fields "${_line}")
  list(LENGTH _fields _count)
  if(NOT _count EQUAL 5)
    message(FATAL_ERROR "resources/packaging/formats.txt: a line needs five columns: ${_line}")
  endif()
  list(GET _fields 0 _format)
  list(JOIN _fields "|" _item)
  list(APPEND STOMPKIN_LAYOUT_ITEMS "${_item}")
  list(APPEND STOMPKIN_LAYOUT_FORMATS "${_format}")
endforeach()
list(REMOVE_DUPLICATES STOMPKIN_LAYOUT_FORMATS)
