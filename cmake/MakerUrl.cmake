# SPDX-License-Identifier: MIT
# Accepts only http and https addresses with a host name, so that the link
# can open nothing but a web page.
#
#   ohmara_check_maker_url(<setting> <host_var>)
#
# checks the value of the variable named <setting> (OHMARA_MAKER_URL,
# OHMARA_SCREENSHOT_URL), names that setting when it stops the configuration,
# and sets <host_var> to the host name as written. The scheme may be in any
# case. The host is ASCII letters, digits, dots and hyphens (so punycode
# labels such as xn--bcher-kva pass) or well-formed UTF-8 for an
# internationalised name; the program shows it in Unicode either way.
function(ohmara_check_maker_url setting host_var)
    set(url "${${setting}}")
    string(REGEX MATCH "^[Hh][Tt][Tt][Pp][Ss]?://([^/?#:]+)(:[0-9]+)?([/?#].*)?$" ok "${url}")
    set(host "${CMAKE_MATCH_1}")
    # CMake's expressions see bytes, so the host is checked in hexadecimal,
    # one character at a time: an allowed ASCII byte, or a UTF-8 sequence of
    # two, three or four bytes with the right continuation bytes.
    string(HEX "${host}" host_hex)
    set(ascii "2d|2e|3[0-9]|4[1-9a-f]|5[0-9a]|6[1-9a-f]|7[0-9a]")
    set(cont "[89ab][0-9a-f]")
    set(utf8 "c[2-9a-f]${cont}|d[0-9a-f]${cont}|e[0-9a-f]${cont}${cont}|f[0-4]${cont}${cont}${cont}")
    if(NOT ok OR url MATCHES "[ \t\r\n]" OR NOT host_hex MATCHES "^(${ascii}|${utf8})+$"
       OR host MATCHES "^[.-]|[.-]$|\\.\\.")
        message(FATAL_ERROR
            "${setting} must be an http:// or https:// address with a host name and no "
            "spaces, such as https://example.com/ (it is \"${url}\").")
    endif()
    set(${host_var} "${host}" PARENT_SCOPE)
endfunction()
