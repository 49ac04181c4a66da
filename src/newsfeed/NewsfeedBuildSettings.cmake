# The news service the plug-in asks once per instance. These are build
# settings, not code: override them with -D on the cmake command line.
# Their clear values live where build settings live: the defaults below and
# the build folder's CMakeCache.txt. Only their scrambled forms reach the
# generated header, the compile commands, the build log and the plug-in
# (see NewsfeedBuildSettings.h.in). Scrambling keeps the values out of a
# casual look at the binary (strings, a hex viewer); it is no secret from
# anyone who reads the code, so the service must treat these credentials
# as public, as those of every shipped client are.

set(STOMPKIN_NEWSFEED_BASE_URL "https://news.velmora.example/" CACHE STRING
  "Base address of the news service (http or https)")
set(STOMPKIN_NEWSFEED_ENDPOINT "/wp-json/newsfeed/v1/all" CACHE STRING
  "Path of the newsfeed endpoint below the base address")
set(STOMPKIN_NEWSFEED_CREDENTIALS "plugin:velmora-newsfeed" CACHE STRING
  "user:password for the news service's Basic authentication")
set(STOMPKIN_NEWSFEED_TAG "stompkin" CACHE STRING
  "Tag of this product in the newsfeed (1 to 10 characters)")
option(STOMPKIN_NEWSFEED_ENABLED "Build the plug-in with the newsfeed switched on" ON)
mark_as_advanced(STOMPKIN_NEWSFEED_CREDENTIALS)

set(_stompkin_address_key 90)     # base address and endpoint
set(_stompkin_credentials_key 61) # credentials
set(_stompkin_tag_key 23)         # the product tag's single key byte

if(NOT STOMPKIN_NEWSFEED_BASE_URL MATCHES "^[Hh][Tt][Tt][Pp][Ss]?://[^/?#]+")
  message(FATAL_ERROR "STOMPKIN_NEWSFEED_BASE_URL must be an http or https address")
endif()
string(LENGTH "${STOMPKIN_NEWSFEED_TAG}" _stompkin_tag_length)
if(_stompkin_tag_length LESS 1 OR _stompkin_tag_length GREATER 10)
  message(FATAL_ERROR "STOMPKIN_NEWSFEED_TAG must hold 1 to 10 characters")
endif()

# Turns printable ASCII text into a C array initialiser of its characters
# combined with the key by exclusive-or.
function(_stompkin_scramble out text key what)
  if(NOT text MATCHES "^[ -~]*$")
    message(FATAL_ERROR "${what} must be printable ASCII")
  endif()
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" hexLength)
  set(values "")
  set(i 0)
  while(i LESS hexLength)
    string(SUBSTRING "${hex}" ${i} 2 byte)
    math(EXPR value "0x${byte} ^ ${key}" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND values "${value}, ")
    math(EXPR i "${i} + 2")
  endwhile()
  set(${out} "${values}" PARENT_SCOPE)
endfunction()

_stompkin_scramble(STOMPKIN_NEWSFEED_SCRAMBLED_BASE_URL "${STOMPKIN_NEWSFEED_BASE_URL}" ${_stompkin_address_key} "The base address")
_stompkin_scramble(STOMPKIN_NEWSFEED_SCRAMBLED_ENDPOINT "${STOMPKIN_NEWSFEED_ENDPOINT}" ${_stompkin_address_key} "The endpoint")
_stompkin_scramble(STOMPKIN_NEWSFEED_SCRAMBLED_CREDENTIALS "${STOMPKIN_NEWSFEED_CREDENTIALS}" ${_stompkin_credentials_key} "The credentials")
_stompkin_scramble(STOMPKIN_NEWSFEED_SCRAMBLED_TAG "${STOMPKIN_NEWSFEED_TAG}" ${_stompkin_tag_key} "The product tag")
if(STOMPKIN_NEWSFEED_ENABLED)
  set(STOMPKIN_NEWSFEED_ENABLED_VALUE true)
else()
  set(STOMPKIN_NEWSFEED_ENABLED_VALUE false)
endif()

set(STOMPKIN_NEWSFEED_GENERATED_DIR "${CMAKE_CURRENT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/NewsfeedBuildSettings.h.in"
  "${STOMPKIN_NEWSFEED_GENERATED_DIR}/newsfeed/NewsfeedBuildSettings.h" @ONLY)
