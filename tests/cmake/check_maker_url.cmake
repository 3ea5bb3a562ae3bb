# cmake -DURL=... -DHOST=... -P check_maker_url.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/MakerUrl.cmake)
ohmara_check_maker_url("${URL}" host)
if(NOT host STREQUAL HOST)
    message(FATAL_ERROR "host of ${URL} is '${host}', expected '${HOST}'")
endif()
