# SPDX-License-Identifier: MIT
# Includes run one way: ohmara/ -> window/ -> photo/ -> core/ ->
# format/. A file that includes a layer above its own fails this check,
# and so does any Qt header below the window.
# Usage: cmake -DSOURCE_DIR=... -P check_layers.cmake
set(layers format core photo window ohmara)
set(failures "")
foreach(layer IN LISTS layers)
    list(FIND layers ${layer} rank)
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^#include [\"<]")
        foreach(line IN LISTS includes)
            foreach(other IN LISTS layers)
                list(FIND layers ${other} other_rank)
                if(other_rank GREATER rank AND line MATCHES "^#include \"${other}/")
                    list(APPEND failures "${source}: ${line}")
                endif()
            endforeach()
            if(rank LESS 3 AND line MATCHES "^#include <Q")
                list(APPEND failures "${source}: ${line} (no Qt below the window)")
            endif()
        endforeach()
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Includes that run up a layer:\n  ${text}")
endif()
