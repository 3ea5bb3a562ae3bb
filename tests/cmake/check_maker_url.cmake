# SPDX-License-Identifier: MIT
# cmake -DURL=... -DHOST=... [-DSETTING=OHMARA_SCREENSHOT_URL] -P check_maker_url.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/MakerUrl.cmake)
if(NOT SETTING)
    set(SETTING OHMARA_MAKER_URL)
endif()
set(${SETTING} "${URL}")
ohmara_check_maker_url(${SETTING} host)
if(NOT host STREQUAL HOST)
    message(FATAL_ERROR "host of ${URL} is '${host}', expected '${HOST}'")
endif()
