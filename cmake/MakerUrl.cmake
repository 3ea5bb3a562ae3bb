# Accepts only http and https addresses with a host name, so that the link
# can open nothing but a web page. Sets <host_var> to the host name.
function(ohmara_check_maker_url url host_var)
    string(REGEX MATCH "^https?://([A-Za-z0-9.-]+)(:[0-9]+)?([/?#].*)?$" ok "${url}")
    set(host "${CMAKE_MATCH_1}")
    if(NOT ok OR url MATCHES "[ \t\r\n]" OR host MATCHES "^[.-]|[.-]$|\\.\\.")
        message(FATAL_ERROR
            "OHMARA_MAKER_URL must be an http:// or https:// address with a host name and no "
            "spaces, such as https://example.com/ (it is \"${url}\").")
    endif()
    set(${host_var} "${host}" PARENT_SCOPE)
endfunction()
