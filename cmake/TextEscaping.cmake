# SPDX-License-Identifier: MIT
# Escapes a setting for the file it is written into.

# For a C++ string literal: backslashes and double quotes.
function(ohmara_c_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# For XML text: ampersands and angle brackets.
function(ohmara_xml_text out value)
    string(REPLACE "&" "&amp;" value "${value}")
    string(REPLACE "<" "&lt;" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
